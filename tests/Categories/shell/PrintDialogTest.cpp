// The print dialog's sections, the batch print's sections and a print run
// into a PDF file.

#include "Categories/shell/print/PrintSections.h"
#include "Categories/shell/print/ProgramPrinter.h"
#include "Categories/protocol/ShellState.h"
#include "platform/gdi/PrintDestination.h"
#include "platform/ui/DialogScript.h"
#include "Categories/shell/print/frmPrint.h"
#include "Categories/protocol/Category.h"
#include "platform/dao/DaoEnums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "tests/Categories/shell/ShellFixture.h"
#include "tests/support/DialogScriptGTest.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

class PrintDialogTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        cd->FileNew();
        ASSERT_FALSE(cd->FileName().isEmpty());
        // Personal and Employment in use, no checklist item shown, no note.
        Execute("UPDATE [Panel Status] SET [Answer] = 'N' WHERE [Panel #] = -1");
        Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Panel #] = -1 AND [Category #] IN (0, 1)");
        Execute("UPDATE [Questions] SET [Display Code] = 0 WHERE [TextFormID] = 'Cheklist'");
        Execute("DELETE * FROM [Notes]");
    }

    void Execute(const char *sql) { cd->CurrentDatabase().Execute(QString::fromLatin1(sql)); }
};

TEST_F(PrintDialogTest, SectionsOfTheFile)
{
    EXPECT_EQ(PrintSections::LoadSections(*cd, false), (QStringList{"Personal", "Employment"}));
    Execute("UPDATE [Questions] SET [Display Code] = 1 WHERE [TextFormID] = 'Cheklist'");
    Execute("INSERT INTO [Notes] ([Category #], [Panel #], [Caption], [Notes]) VALUES (0, 0, 'Note', 'text')");
    EXPECT_EQ(PrintSections::LoadSections(*cd, false), (QStringList{"Personal", "Employment", "Checklist", "Notes"}));
    EXPECT_EQ(PrintSections::SectionList({"Personal", "Notes"}), QStringLiteral("Personal\tNotes\t"));
}

TEST_F(PrintDialogTest, DialogListsTheModelsCategoriesAndPrintsTheSelection)
{
    LoadModel();
    frmPrint dialog;
    // "&Sections:" marks the list's Alt key; no "&" is shown.
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    const auto sections = std::find_if(labels.begin(), labels.end(),
                                       [](QLabel *l) { return l->text() == QStringLiteral("&Sections:"); });
    ASSERT_NE(sections, labels.end());
    EXPECT_EQ((*sections)->buddy(), dialog.lstCategories);
    ASSERT_EQ(dialog.lstCategories->count(), 2);
    EXPECT_EQ(dialog.lstCategories->item(0)->text(), QStringLiteral("Personal"));
    EXPECT_EQ(dialog.lstCategories->item(1)->text(), QStringLiteral("Employment"));
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    dialog.lstCategories->item(1)->setSelected(true);
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
    EXPECT_EQ(dialog.SelectedSections(), QStringLiteral("Employment\t"));
    dialog.lstCategories->item(1)->setSelected(false);
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    dialog.cmdSelectAll->click();
    EXPECT_EQ(dialog.SelectedSections(), QStringLiteral("Personal\tEmployment\t"));
}

TEST_F(PrintDialogTest, PrintRunWritesThePdfFile)
{
    ASSERT_TRUE(QFile::copy(TestProgramFolder::builtProgramFolder() + QStringLiteral("plprnt01.mst"),
                            folder.path() + QStringLiteral("plprnt01.mst")));
    const QString pdf = folder.path() + QStringLiteral("organizer.pdf");
    PrintSections::PrintOrganizer(*cd, QStringLiteral("Personal\t"), false, pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// Printing to a PDF file proposes the documents folder and the client's name;
// a name that holds a folder separator stays one file name.
TEST_F(PrintDialogTest, ThePdfFileIsProposedInTheDocumentsFolderUnderTheClientsName)
{
    const QString printer = Shell::gModes().PrinterName;
    Shell::gModes().PrinterName = ProgramPrinter::PdfFileEntry();
    const struct {
        const char *first, *last, *file;
    } cases[] = {{"Ann", "Lee", "Ann Lee.pdf"}, {"Bo", "Kim/Park", "Bo Kim_Park.pdf"}, {"", "..", "Pelory...pdf"}};
    for (const auto &c : cases) {
        cd->SetTpName(QString::fromLatin1(c.first), QString::fromLatin1(c.last));
        DialogScript script;
        script.cancelFile();
        ProgramPrinter::Target target = ProgramPrinter::MakeTarget();
        EXPECT_FALSE(target.destination);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().at(0).kind, DialogRecord::SaveFile);
        EXPECT_EQ(script.shown().at(0).initialDir, ProgramPrinter::DocumentsFolder());
        EXPECT_EQ(script.shown().at(0).defaultText, QString::fromLatin1(c.file));
    }
    EXPECT_NE(ProgramPrinter::DocumentsFolder(), QCoreApplication::applicationDirPath());
    Shell::gModes().PrinterName = printer;
}

} // namespace
