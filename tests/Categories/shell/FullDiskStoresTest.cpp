// The ways the open file is written besides a save, met on a full data
// disk: each tells the failure as a save does, keeps the file open and what
// was typed, and nothing thrown leaves the command.

#include "tests/Categories/shell/MainWindowFixture.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/Categories/formkit/EngineTestSupport.h"

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/shell/print/ProgramPrinter.h"
#include "Categories/shell/print/frmPrint.h"
#include "Categories/shell/topics/frmSearchTopics.h"
#include "PLGlobal/utilities/frmChecklist.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "PLGlobal/utilities/frmNotes.h"
#include "platform/spread/Spread.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/QueryRows.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/TabClicks.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The folder where the file system holding path is mounted, found by
// walking up while the device stays the same.
QString MountPointOf(const QString &path)
{
    QDir dir(path);
    struct stat here {};
    ::stat(QFile::encodeName(dir.absolutePath()).constData(), &here);
    while (!dir.isRoot()) {
        QDir up = dir;
        up.cdUp();
        struct stat above {};
        if (::stat(QFile::encodeName(up.absolutePath()).constData(), &above) != 0 || above.st_dev != here.st_dev)
            break;
        dir = up;
    }
    return dir.absolutePath();
}

// A named client with Deductions' medical expenses in use, open on its
// Personal panel with an occupation typed.
class FullDiskStoresTest : public OrganizerFormsTest {
public:
    void OpenWithOccupationTyped()
    {
        window->show();
        NewNamedFile();
        Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 2 AND [Panel #] IN (-1, 3)");
        Execute("UPDATE [Questions] SET [Answer] = 'Y' WHERE [TextFormID] = 'Personal' AND [QuestionType] = 'S' AND "
                "[Category Code] = 300");
        FormKit::DeclaredCategoryForm *personal = OpenedAgainOn(0);
        ASSERT_NE(personal, nullptr);
        ASSERT_TRUE(personal->ShowPanel(0));
        occupation = personal->ControlAs<QLineEdit>(QStringLiteral("txtTpOccup"));
        ASSERT_NE(occupation, nullptr);
        QTest::mouseClick(occupation, Qt::LeftButton);
        QTest::keyClicks(occupation, QStringLiteral("Teacher"));
    }

    // The grid of medical expenses shown, a line of the client's typed.
    void MedicalLineTyped()
    {
        ClickTab(window->tabfolvane(), 2);
        CategoryForm *deductions = Shell::gCategories().Form(2)->Loaded();
        ASSERT_NE(deductions, nullptr);
        ClickTab(deductions->tabCategory(), 3);
        grid = deductions->Widget()->findChild<Spread *>(QStringLiteral("ssMedicalExp"));
        ASSERT_NE(grid, nullptr);
        SpreadKeys::TypeAt(*grid, 9, 1, QStringLiteral("Dentist"));
        SpreadKeys::Press(*grid, Qt::Key_Tab);
        SpreadKeys::Type(*grid, QStringLiteral("35"));
        SpreadKeys::Press(*grid, Qt::Key_Tab);
    }

    // Investments put in use, its partnerships shown.
    void PartnershipsShown()
    {
        cd->FirmShowDetail = true; // partnerships in a detail form of their own
        Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 4 AND [Panel #] = -1");
        Execute("UPDATE [Questions] SET [Answer] = 'Y' WHERE [TextFormID] = 'Personal' AND [QuestionType] = 'S' AND "
                "[Category Code] = 500");
        window->LoadCategoryStatus();
        ClickTab(window->tabfolvane(), CategoryCatalog::Investments);
        auto *investments = dynamic_cast<FormKit::DeclaredCategoryForm *>(
            Shell::gCategories().Form(CategoryCatalog::Investments)->Loaded());
        ASSERT_NE(investments, nullptr);
        EngineTest::Answer(investments->ControlAs<YesNo>(QStringLiteral("oppPartnerships")), true);
        ASSERT_TRUE(investments->tabCategory()->RequestActiveTab(6));
    }

    QString SaveFailure() const
    {
        return QStringLiteral("An error occurred attempting to save the file ") +
               QFileInfo(cd->FileName()).fileName().toUpper() + QStringLiteral(".\nThe disk ") +
               MountPointOf(QFileInfo(cd->FileName()).absolutePath()) +
               QStringLiteral(" is full. Please free some disk space and try again.\n\nError: \t\t3026, "
                              "Not enough space on disk.");
    }

    QStringList Stored(const QString &sql) { return QueryRows(cd->CurrentDatabase(), sql); }

    QPointer<QLineEdit> occupation;
    QPointer<Spread> grid;
};

// A save on a full data disk (Ctrl+S, or File > Close and Yes) says which
// disk is full and keeps the file open with what was typed; Ctrl+S once
// space is freed saves it, and the file closed without saving holds it.
TEST_F(FullDiskStoresTest, ASaveOnAFullDiskIsToldAndMadeOnceSpaceIsFreed)
{
    OpenWithOccupationTyped();
    const QString file = cd->FileName();
    {
        qputenv("PELORY_FULL_FOLDER", QFile::encodeName(QFileInfo(file).absolutePath()));
        const auto freed = qScopeGuard([] { qunsetenv("PELORY_FULL_FOLDER"); });
        DialogScript script;
        script.answer(vbOK);
        QTest::keyClick(occupation, Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text, SaveFailure() + QStringLiteral("\nProcedure: \tFileSave"));
        EXPECT_EQ(cd->FileName(), file);
        EXPECT_EQ(occupation->text(), QStringLiteral("Teacher"));
        // File > Close, Yes to saving: the file stays open.
        script.answer(vbYes);
        script.answer(vbOK);
        FileMenuCommand("mnuFileClose")(*window);
        ASSERT_EQ(script.shown().size(), 3);
        EXPECT_EQ(script.shown()[1].text, QStringLiteral("Save changes to tax data?"));
        EXPECT_EQ(script.shown()[2].text, script.shown()[0].text);
        EXPECT_EQ(cd->FileName(), file);
        EXPECT_EQ(occupation->text(), QStringLiteral("Teacher"));
    }
    {
        DialogScript script;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(script.shown().size(), 0) << script.shown().value(0).text.toStdString();
    }
    window->CloseForStop();
    ASSERT_TRUE(cd->FileOpen(file, true));
    EXPECT_EQ(Stored(QStringLiteral("SELECT [Occupation] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'")),
              QStringList{QStringLiteral("Teacher")});
    cd->FileClose(false);
}

struct StorePath {
    const char *name;
    QList<int> answers; // the boxes before the failure's
    std::function<void(FullDiskStoresTest &, frmMain &)> prepare;
    std::function<void(frmMain &)> take;
    bool fillsItself = false; // the disk fills once the window taking the keys is open
    bool asksForAPdf = false;  // a file is chosen before the failure's box
};

// The question of Investments' shown panel answered Yes and its details
// button clicked.
void InvestmentDetails(const char *question, const char *button)
{
    auto *form = dynamic_cast<FormKit::DeclaredCategoryForm *>(
        Shell::gCategories().Form(CategoryCatalog::Investments)->Loaded());
    ASSERT_NE(form, nullptr);
    EngineTest::Answer(form->ControlAs<YesNo>(QLatin1String(question)), true);
    QTest::mouseClick(form->ControlAs<PicCommand>(QLatin1String(button))->findChild<QPushButton *>(), Qt::LeftButton);
}

// The data folder's disk full, as the client meets it.
void FillDisk()
{
    qputenv("PELORY_FULL_FOLDER", QFile::encodeName(QFileInfo(Shell::gClientData()->FileName()).absolutePath()));
}

// Each way that writes the open file, on a full disk: the failure told once
// in the save's words, the file open, the occupation typed still there, and
// a save once space is freed stores it.
TEST_F(FullDiskStoresTest, EveryWayThatStoresTellsAFullDiskAndKeepsTheFileAndWhatWasTyped)
{
    const auto none = [](FullDiskStoresTest &, frmMain &) {};
    const StorePath paths[] = {
        {"File > Close, No", {vbNo}, none, FileMenuCommand("mnuFileClose")},
        {"File > Exit, No", {vbNo}, none, FileMenuCommand("mnuFileExit")},
        {"File > Return to Accountant, No", {vbNo}, none, FileMenuCommand("mnuFileReturn")},
        {"a click on another category tab", {}, none, [](frmMain &main) {
             ClickTab(main.tabfolvane(), 2);
             EXPECT_EQ(main.CategoryIx(), 0);
         }},
        {"Edit > Go To", {}, none, FileMenuCommand("mnuEditGoTo")},
        {"Edit > Go To, a topic and OK",
         {},
         none,
         [](frmMain &main) {
             WhenOpen<frmSearchTopics>([](frmSearchTopics &topics) {
                 FillDisk();
                 QTest::keyClicks(topics.txtTopic, QStringLiteral("forEIGN"));
                 QTest::mouseClick(topics.cmdOK, Qt::LeftButton);
                 // The window stays with the topic chosen, and takes it once space is freed.
                 EXPECT_TRUE(topics.isVisible());
                 qunsetenv("PELORY_FULL_FOLDER");
                 QTest::mouseClick(topics.cmdOK, Qt::LeftButton);
             });
             FileMenuCommand("mnuEditGoTo")(main);
         },
         true},
        {"the notes' OK",
         {},
         none,
         [](frmMain &main) {
             WhenOpen<frmNotes>([](frmNotes &notes) {
                 QTest::keyClicks(notes.txtNotes, QStringLiteral("Ask about the new job."));
                 QTest::mouseClick(notes.cmdOK, Qt::LeftButton);
                 // Shown again as typed, and stored once space is freed.
                 WhenOpen<frmNotes>([](frmNotes &again) {
                     EXPECT_EQ(again.txtNotes->toPlainText(), QStringLiteral("Ask about the new job."));
                     qunsetenv("PELORY_FULL_FOLDER");
                     QTest::mouseClick(again.cmdOK, Qt::LeftButton);
                 });
             });
             FileMenuCommand("mnuToolsNotes")(main);
         }},
        {"the checklist's OK",
         {},
         none,
         [](frmMain &main) {
             WhenOpen<frmChecklist>([](frmChecklist &checklist) {
                 QApplication::setActiveWindow(&checklist);
                 checklist.cmbCheckList.first()->setFocus();
                 QTest::keyClicks(checklist.cmbCheckList.first(), QStringLiteral("N"));
                 QTest::mouseClick(checklist.cmdOK, Qt::LeftButton);
                 // The window stays with the answer chosen, and stores it once space is freed.
                 EXPECT_TRUE(checklist.isVisible());
                 qunsetenv("PELORY_FULL_FOLDER");
                 QTest::mouseClick(checklist.cmdOK, Qt::LeftButton);
             });
             FileMenuCommand("mnuOptionsChecklist")(main);
         }},
        {"File > Print to a PDF file, a section and OK",
         {},
         [](FullDiskStoresTest &, frmMain &) { Shell::gModes().PrinterName = ProgramPrinter::PdfFileEntry(); },
         [](frmMain &main) {
             WhenOpen<frmPrint>([](frmPrint &print) {
                 QListWidget *sections = print.lstCategories;
                 QTest::mouseClick(sections->viewport(), Qt::LeftButton, {},
                                   sections->visualItemRect(sections->item(0)).center());
                 QTest::mouseClick(print.cmdOK, Qt::LeftButton);
             });
             FileMenuCommand("mnuFilePrint")(main);
         },
         false,
         true},
        {"a detail form's OK",
         {},
         [](FullDiskStoresTest &test, frmMain &) { test.PartnershipsShown(); },
         [](frmMain &) {
             WhenOpen<FormKit::DeclaredDetailForm>([](FormKit::DeclaredDetailForm &partner) {
                 QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Acme"));
                 FillDisk();
                 QTest::mouseClick(partner.OkButton(), Qt::LeftButton);
                 // The form stays with what was typed, and stores it once space is freed.
                 EXPECT_TRUE(partner.isVisible());
                 qunsetenv("PELORY_FULL_FOLDER");
                 QTest::mouseClick(partner.OkButton(), Qt::LeftButton);
             }, QStringLiteral("frmPartner"));
             InvestmentDetails("oppPartnership", "cmdPartnerships");
         },
         true},
        {"a sheet's OK",
         {},
         [](FullDiskStoresTest &test, frmMain &) { test.PartnershipsShown(); },
         [](frmMain &) {
             WhenOpen<frmGenericSS>([](frmGenericSS &sheet) {
                 EXPECT_TRUE(QTest::qWaitFor([&sheet] { return QApplication::activeWindow() == &sheet; }));
                 const int row = sheet.ss->ActiveRow();
                 const int col = sheet.ss->ActiveCol();
                 SpreadKeys::Type(*sheet.ss, QStringLiteral("Trust"));
                 FillDisk();
                 QTest::mouseClick(sheet.cmdOK, Qt::LeftButton);
                 // Shown again as typed, and stored once space is freed.
                 WhenOpen<frmGenericSS>([row, col](frmGenericSS &again) {
                     EXPECT_EQ(SpreadCellText(*again.ss, row, col), QStringLiteral("Trust"));
                     qunsetenv("PELORY_FULL_FOLDER");
                     QTest::mouseClick(again.cmdOK, Qt::LeftButton);
                 });
             });
             InvestmentDetails("oppEstatesTrusts", "cmdEstateTrust");
         },
         true},
        {"a grid's line typed, then a click on another category tab",
         {},
         [](FullDiskStoresTest &test, frmMain &) { test.MedicalLineTyped(); },
         [](frmMain &main) {
             ClickTab(main.tabfolvane(), 0);
             EXPECT_EQ(main.CategoryIx(), 2);
             Spread *grid = Shell::gCategories().Form(2)->Loaded()->Widget()->findChild<Spread *>(
                 QStringLiteral("ssMedicalExp"));
             EXPECT_EQ(SpreadCellText(*grid, 9, 1), QStringLiteral("Dentist"));
         }},
    };
    for (const StorePath &path : paths) {
        SCOPED_TRACE(path.name);
        window->CloseForStop();
        OpenWithOccupationTyped();
        if (HasFatalFailure())
            return;
        path.prepare(*this, *window);
        if (HasFatalFailure())
            return;
        const QString file = cd->FileName();
        {
            if (!path.fillsItself)
                FillDisk();
            const auto freed = qScopeGuard([] { qunsetenv("PELORY_FULL_FOLDER"); });
            DialogScript script;
            for (const int answer : path.answers)
                script.answer(answer);
            QTemporaryDir printed;
            if (path.asksForAPdf)
                script.answerFile(printed.filePath(QStringLiteral("organizer.pdf")));
            script.answer(vbOK);
            try {
                path.take(*window);
            } catch (const VbError &error) {
                ADD_FAILURE() << "thrown out of the command: " << error.description().toStdString();
            }
            QStringList told;
            for (const DialogRecord &box : script.shown())
                told << box.text;
            const qsizetype before = path.answers.size() + (path.asksForAPdf ? 1 : 0);
            EXPECT_EQ(told.size(), before + 1) << told.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(told.value(before).startsWith(SaveFailure())) << told.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(cd->FileName(), file);
        if (cd->FileName() != file || !occupation) {
            ADD_FAILURE() << "the file or the form is gone";
            continue;
        }
        EXPECT_EQ(occupation->text(), QStringLiteral("Teacher"));
        DialogScript script;
        window->FileSave();
        EXPECT_EQ(script.shown().size(), 0) << script.shown().value(0).text.toStdString();
        EXPECT_EQ(Stored(QStringLiteral("SELECT [Occupation] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'")),
                  QStringList{QStringLiteral("Teacher")});
    }
}

} // namespace
