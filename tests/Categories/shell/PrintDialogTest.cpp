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

// Answers the real boxes a print to a PDF file shows, as a client does:
// the name typed into the save box over the name it proposes, Enter; a
// question whether to replace a file answered by its button's key.
class TypedIntoTheSaveBox {
public:
    // Each step answers one box, in turn (a save box, a message box): what
    // it does to the box, or nothing when the box is not its own.
    // `taken` counts the steps taken so far.
    using Step = std::function<std::function<void()>(QWidget *modal, std::shared_ptr<const int> taken)>;
    explicit TypedIntoTheSaveBox(QList<Step> steps) : m_steps(std::move(steps))
    {
        allowRealDialogs(true);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (const auto act = modal != m_answered && !m_steps.isEmpty() ? m_steps.first()(modal, m_taken) : nullptr) {
                m_steps.removeFirst();
                ++*m_taken;
                m_answered = modal;
                m_waiting.restart();
                // (from a timer of its own: a box its keys open is answered meanwhile)
                QTimer::singleShot(0, act);
            } else if (m_waiting.elapsed() > 5000) {
                ADD_FAILURE() << "a box stays open: " << modal->windowTitle().toStdString();
                m_waiting.restart();
                static_cast<QDialog *>(modal)->reject();
            }
        });
        m_waiting.start();
        m_timer.start();
    }
    ~TypedIntoTheSaveBox() { allowRealDialogs(false); }
    bool AllAnswered() const { return m_steps.isEmpty(); }

    static Step Type(const QString &name, Qt::Key close = Qt::Key_Return)
    {
        return [name, close](QWidget *modal, std::shared_ptr<const int> taken) -> std::function<void()> {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QPointer<QLineEdit> box = dialog ? qobject_cast<QLineEdit *>(dialog->focusWidget()) : nullptr;
            if (!box)
                return nullptr;
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Print to PDF File"));
            return [box, name, close, taken] {
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, name);
                // The list of names the box offers as they are typed may take the first key.
                const int before = *taken;
                for (int key = 0; key < 2 && box && box->isVisible() && *taken == before; ++key)
                    QTest::keyClick(box, close);
            };
        };
    }
    static Step Replace(bool yes)
    {
        return [yes](QWidget *modal, std::shared_ptr<const int>) -> std::function<void()> {
            QPointer<QMessageBox> box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return nullptr;
            EXPECT_TRUE(box->text().contains(QStringLiteral("already exists"))) << box->text().toStdString();
            return [box, yes] {
                if (box)
                    QTest::keyClick(box, yes ? Qt::Key_Y : Qt::Key_N);
            };
        };
    }

private:
    QList<Step> m_steps;
    std::shared_ptr<int> m_taken = std::make_shared<int>(0);
    QTimer m_timer;
    QElapsedTimer m_waiting;
    QPointer<QWidget> m_answered;
};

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
        TypedIntoTheSaveBox client({TypedIntoTheSaveBox::Type(out + QString::fromLatin1(c.typed))});
        EXPECT_TRUE(PrintSections::PrintOrganizer(*cd, QStringLiteral("Personal\t"), false)) << c.typed;
        EXPECT_TRUE(client.AllAnswered()) << c.typed;
        EXPECT_GT(printed(QString::fromLatin1(c.file), "Personal"), 0) << c.typed;
    }
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name),
              (QStringList{"Copy.PDF", "Lee J.R.pdf", "a.pdf", "organizer.pdf"}));

    // "organizer" again: the box asks about organizer.pdf; No leaves it
    // open and the file as it was, and Yes replaces it.
    {
        TypedIntoTheSaveBox client({TypedIntoTheSaveBox::Type(out + QStringLiteral("organizer")),
                                    TypedIntoTheSaveBox::Replace(false), TypedIntoTheSaveBox::Type(QString(), Qt::Key_Escape)});
        EXPECT_FALSE(PrintSections::PrintOrganizer(*cd, QStringLiteral("Employment\t"), false));
        EXPECT_TRUE(client.AllAnswered());
        EXPECT_TRUE(printed(QStringLiteral("organizer.pdf"), "Personal"));
    }
    {
        TypedIntoTheSaveBox client({TypedIntoTheSaveBox::Type(out + QStringLiteral("organizer")),
                                    TypedIntoTheSaveBox::Replace(true)});
        EXPECT_TRUE(PrintSections::PrintOrganizer(*cd, QStringLiteral("Employment\t"), false));
        EXPECT_TRUE(client.AllAnswered());
        // (the Employment section of a file without employment prints its cover alone)
        EXPECT_TRUE(printed(QStringLiteral("organizer.pdf"), "Pelory") && !printed(QStringLiteral("organizer.pdf"), "Personal"));
    }
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 4);
    Shell::gModes().PrinterName = printer;
}

} // namespace
