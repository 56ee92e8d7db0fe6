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
#include "platform/ui/DialogRouting.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/PdfWords.h"
#include "tests/support/RealDialogSteps.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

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

// The real boxes a print to a PDF file shows, answered as a client does:
// the name typed into the save box, a question whether to replace a file
// answered by its button's key.
RealDialogSteps::Step TypeFileName(const QString &name, Qt::Key close = Qt::Key_Return)
{
    return RealDialogSteps::Type(QStringLiteral("Print to PDF File"), name, close);
}

RealDialogSteps::Step Replace(bool yes)
{
    return RealDialogSteps::Press(QStringLiteral("already exists"), yes ? Qt::Key_Y : Qt::Key_N);
}

// A name typed into "Print to PDF File" without its extension makes a PDF
// file of that name with .pdf, as the box's filter says; a name ending in
// .pdf, in any letter case, is kept as typed. The box asks before it
// replaces the file of the name it adds .pdf to.
TEST_F(PrintDialogTest, ANameTypedWithoutItsExtensionGetsPdf)
{
    ASSERT_TRUE(QFile::copy(TestProgramFolder::builtProgramFolder() + QStringLiteral("plprnt01.mst"),
                            folder.path() + QStringLiteral("plprnt01.mst")));
    const QString printer = Shell::gModes().PrinterName;
    Shell::gModes().PrinterName = ProgramPrinter::PdfFileEntry();
    const QString out = folder.path() + QStringLiteral("out/");
    ASSERT_TRUE(QDir().mkpath(out));
    // The category pages a file holds, read back.
    const auto printed = [&](const QString &file, const char *category) {
        const QList<PdfWord> words = ReadPdfWords(out + file);
        return std::count_if(words.begin(), words.end(), [&](const PdfWord &w) { return w.text == QLatin1String(category); });
    };
    const struct {
        const char *typed, *file;
    } cases[] = {{"organizer", "organizer.pdf"}, {"Lee J.R", "Lee J.R.pdf"}, {"Copy.PDF", "Copy.PDF"}, {"a.pdf", "a.pdf"}};
    for (const auto &c : cases) {
        RealDialogSteps client({TypeFileName(out + QString::fromLatin1(c.typed))});
        EXPECT_TRUE(PrintSections::PrintOrganizer(*cd, QStringLiteral("Personal\t"), false)) << c.typed;
        EXPECT_TRUE(client.AllAnswered()) << c.typed;
        EXPECT_GT(printed(QString::fromLatin1(c.file), "Personal"), 0) << c.typed;
    }
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name),
              (QStringList{"Copy.PDF", "Lee J.R.pdf", "a.pdf", "organizer.pdf"}));

    // "organizer" again: the box asks about organizer.pdf; No leaves it
    // open and the file as it was, and Yes replaces it.
    {
        RealDialogSteps client(
            {TypeFileName(out + QStringLiteral("organizer")), Replace(false), TypeFileName(QString(), Qt::Key_Escape)});
        EXPECT_FALSE(PrintSections::PrintOrganizer(*cd, QStringLiteral("Employment\t"), false));
        EXPECT_TRUE(client.AllAnswered());
        EXPECT_TRUE(printed(QStringLiteral("organizer.pdf"), "Personal"));
    }
    {
        RealDialogSteps client({TypeFileName(out + QStringLiteral("organizer")), Replace(true)});
        EXPECT_TRUE(PrintSections::PrintOrganizer(*cd, QStringLiteral("Employment\t"), false));
        EXPECT_TRUE(client.AllAnswered());
        // (the Employment section of a file without employment prints its cover alone)
        EXPECT_TRUE(printed(QStringLiteral("organizer.pdf"), "Pelory") && !printed(QStringLiteral("organizer.pdf"), "Personal"));
    }
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 4);
    Shell::gModes().PrinterName = printer;
}

} // namespace
