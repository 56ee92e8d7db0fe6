// The ways the open file is written besides a save, met on a full data
// disk: each tells the failure as a save does, keeps the file open and what
// was typed, and nothing thrown leaves the command.

#include "tests/Categories/shell/MainWindowFixture.h"
#include "tests/Categories/shell/FullDisk.h"
#include "tests/Categories/foreign/CountryAnswers.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/Categories/formkit/EngineTestSupport.h"

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/foreign/frmcalder.h"
#include "KivControls/DateBox.h"
#include "KivControls/PicCommand.h"
#include "Categories/shell/print/ProgramPrinter.h"
#include "Categories/shell/print/frmPrint.h"
#include "Categories/shell/taxpayers/Returns.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/clientdata/BusyCursor.h"
#include "Categories/shell/startup/StopRequest.h"
#include "Categories/shell/topics/frmSearchTopics.h"
#include "PLGlobal/utilities/frmChecklist.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "PLGlobal/utilities/frmNotes.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/spread/Spread.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/QueryRows.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/TabClicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <functional>
#include <optional>
#include <utility>

#include <gtest/gtest.h>


namespace {

// A button a category form made, clicked.
void ClickButton(int category, const char *name)
{
    auto *form = dynamic_cast<FormKit::DeclaredForm *>(Shell::gCategories().Form(category)->Loaded());
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->ControlAs<PicCommand>(QLatin1String(name))->findChild<QPushButton *>(), Qt::LeftButton);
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

    // A category put in use (its profile question answered Yes) and its tab
    // clicked: its form as shown.
    FormKit::DeclaredCategoryForm *InUseAndShown(int category)
    {
        Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = %1 AND [Panel #] = -1")
                    .arg(category));
        Execute(QStringLiteral("UPDATE [Questions] SET [Answer] = 'Y' WHERE [TextFormID] = 'Personal' AND "
                               "[QuestionType] = 'S' AND [Category Code] = %1")
                    .arg(category * 100 + 100));
        window->LoadCategoryStatus();
        ClickTab(window->tabfolvane(), category);
        return dynamic_cast<FormKit::DeclaredCategoryForm *>(Shell::gCategories().Form(category)->Loaded());
    }

    // Investments put in use, its partnerships shown.
    void PartnershipsShown()
    {
        cd->FirmShowDetail = true; // partnerships in a detail form of their own
        FormKit::DeclaredCategoryForm *investments = InUseAndShown(CategoryCatalog::Investments);
        ASSERT_NE(investments, nullptr);
        EngineTest::Answer(investments->ControlAs<YesNo>(QStringLiteral("oppPartnerships")), true);
        ASSERT_TRUE(investments->tabCategory()->RequestActiveTab(6));
    }

    // Deductions' medical panel ticked complete by a click.
    void TickComplete()
    {
        CategoryForm *deductions = Shell::gCategories().Form(2)->Loaded();
        ASSERT_NE(deductions, nullptr);
        tick = deductions->Widget()->findChild<QCheckBox *>(QStringLiteral("chc3Deduct"));
        ASSERT_NE(tick, nullptr);
        QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(4, tick->height() / 2));
        ASSERT_TRUE(tick->isChecked());
    }

    FormKit::DeclaredCategoryForm *PersonalForm()
    {
        return dynamic_cast<FormKit::DeclaredCategoryForm *>(Shell::gCategories().Form(0)->Loaded());
    }

    // Personal's Dependents panel shown with count dependents named.
    void DependentsShown(int count)
    {
        FormKit::DeclaredCategoryForm *personal = PersonalForm();
        ASSERT_NE(personal, nullptr);
        EngineTest::Answer(personal->ControlAs<YesNo>(QStringLiteral("oppDependents")), true);
        ASSERT_TRUE(personal->ShowPanel(4)); // the first dependent is added at once
        dependents = personal->List(QStringLiteral("rpt4"));
        ASSERT_NE(dependents, nullptr);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                ClickButton(CategoryCatalog::Personal, "cmdDepadd");
            auto *name = personal->ControlAs<QLineEdit>(QStringLiteral("txtDepFirst"));
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClicks(name, i == 0 ? QStringLiteral("Cy") : QStringLiteral("Di"));
        }
        ASSERT_EQ(dependents->Count(), count);
    }

    // Employment in use with a W-2, shown on its W-2 panel and left for
    // Personal again.
    void EmploymentLeftOnItsW2()
    {
        Execute(QStringLiteral("INSERT INTO [Form 352] ([Group Name], [Group ID], [TS], [Employer's Name], "
                               "[Taxable Wages]) VALUES ('Wages', %1, 'T', 'Acme Tools', 1000)")
                    .arg(cd->GetGroupID(352, QStringLiteral("Wages"))));
        Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 1 AND [Panel #] = 1");
        FormKit::DeclaredCategoryForm *employment = InUseAndShown(CategoryCatalog::Employment);
        ASSERT_NE(employment, nullptr);
        ClickTab(employment->tabCategory(), 1);
        ClickTab(window->tabfolvane(), CategoryCatalog::Personal);
        ASSERT_EQ(window->CategoryIx(), CategoryCatalog::Personal);
    }

    // Foreign put in use, its U.S. work panel shown for an assignment that
    // ended in June: its calendar's button shown.
    void ForeignCalendarShown()
    {
        FormKit::DeclaredCategoryForm *foreign = InUseAndShown(CategoryCatalog::Foreign);
        ASSERT_NE(foreign, nullptr);
        EngineTest::Answer(foreign->ControlAs<YesNo>(QStringLiteral("oppAssignmentCountry")), true);
        EngineTest::Answer(foreign->ControlAs<YesNo>(QStringLiteral("oppAssignmentLocation")), true);
        ASSERT_TRUE(foreign->ShowPanel(4));
        EngineTest::Answer(foreign->ControlAs<YesNo>(QStringLiteral("oppAssignmentEntireYear")), false);
        foreign->ControlAs<DateBox>(QStringLiteral("sidtAssignmentEnd"))->SetValue(Variant(QStringLiteral("06/30/2001")));
    }

    QString SaveFailure() const { return FullDisk::SaveFailure(cd->FileName()); }

    QStringList Stored(const QString &sql) { return QueryRows(cd->CurrentDatabase(), sql); }

    QPointer<QLineEdit> occupation;
    QPointer<Spread> grid;
    QPointer<QCheckBox> tick;
    FormKit::RepeatedList *dependents = nullptr;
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
        EXPECT_EQ(script.shown()[2].text, SaveFailure() + QStringLiteral("\nProcedure: \tFileClose"));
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

// The status line showing text (its repaint as the command shows it) runs
// action once: the moment a command reaches that step.
class WhenStatusShows : public QObject {
public:
    WhenStatusShows(frmMain &main, QString text, std::function<void()> action)
        : m_label(main.findChild<QLabel *>(QStringLiteral("lblStatus2"))), m_text(std::move(text)),
          m_action(std::move(action))
    {
        m_label->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_action && event->type() == QEvent::Paint && m_label->text() == m_text)
            std::exchange(m_action, nullptr)();
        return false;
    }

private:
    QLabel *m_label;
    QString m_text;
    std::function<void()> m_action;
};

using StoreTake = std::function<void(FullDiskStoresTest &, frmMain &)>;

struct StorePath {
    const char *name;
    QList<int> answers; // the boxes before the failure's
    StoreTake prepare;
    StoreTake take;
    bool fillsItself = false; // the disk fills once the window taking the keys is open
    bool asksForAPdf = false;  // a file is chosen before the failure's box
    StoreTake stored = {};     // what was refused, made once space is freed
};

// A command of the File or Edit menu, chosen.
StoreTake Menu(const char *action)
{
    return [action](FullDiskStoresTest &, frmMain &main) { FileMenuCommand(action)(main); };
}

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
// in the save's words, nothing thrown out of the command, the file open,
// the occupation typed still there, and a save once space is freed stores
// it (and the way itself, asked again, makes its store).
TEST_F(FullDiskStoresTest, EveryWayThatStoresTellsAFullDiskAndKeepsTheFileAndWhatWasTyped)
{
    const StoreTake none = [](FullDiskStoresTest &, frmMain &) {};
    // A list's Add refused: no item is begun, the one shown stays in its boxes.
    const StoreTake addRefused = [](FullDiskStoresTest &test, frmMain &) {
        ClickButton(0, "cmdDepadd");
        EXPECT_EQ(test.dependents->Count(), 1);
        EXPECT_EQ(test.PersonalForm()->ControlAs<QLineEdit>(QStringLiteral("txtDepFirst"))->text(),
                  QStringLiteral("Cy"));
    };
    const StoreTake addedOnceFreed = [](FullDiskStoresTest &test, frmMain &) {
        DialogScript script;
        ClickButton(0, "cmdDepadd");
        EXPECT_EQ(test.dependents->Count(), 2);
        EXPECT_EQ(script.shown().size(), 0) << script.shown().value(0).text.toStdString();
    };
    const StorePath paths[] = {
        {"File > Close, No", {vbNo}, none, Menu("mnuFileClose")},
        {"File > Exit, No", {vbNo}, none, Menu("mnuFileExit")},
        {"File > Return to Accountant, No", {vbNo}, none, Menu("mnuFileReturn")},
        {"a click on another category tab", {}, none, [](FullDiskStoresTest &, frmMain &main) {
             ClickTab(main.tabfolvane(), 2);
             EXPECT_EQ(main.CategoryIx(), 0);
         }},
        {"Edit > Go To", {}, none, Menu("mnuEditGoTo")},
        {"Edit > Go To, a topic and OK",
         {},
         none,
         [](FullDiskStoresTest &, frmMain &main) {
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
         [](FullDiskStoresTest &, frmMain &main) {
             WhenOpen<frmNotes>([](frmNotes &notes) {
                 QApplication::setActiveWindow(&notes);
                 notes.txtNotes->setFocus();
                 QTest::keyClicks(notes.txtNotes, QStringLiteral("Ask about the new job."));
                 QTest::mouseClick(notes.cmdOK, Qt::LeftButton);
                 // The window stays with what was typed, the keys going on
                 // into the note, and stores it once space is freed.
                 EXPECT_TRUE(notes.isVisible());
                 QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" Soon."));
                 EXPECT_EQ(notes.txtNotes->toPlainText(), QStringLiteral("Ask about the new job. Soon."));
                 qunsetenv("PELORY_FULL_FOLDER");
                 QTest::mouseClick(notes.cmdOK, Qt::LeftButton);
             });
             FileMenuCommand("mnuToolsNotes")(main);
         },
         false,
         false,
         [](FullDiskStoresTest &test, frmMain &) {
             EXPECT_EQ(test.Stored(QStringLiteral("SELECT [Notes] FROM [Notes] WHERE [Category #] = 0")),
                       QStringList{QStringLiteral("Ask about the new job. Soon.")});
         }},
        {"the checklist's OK",
         {},
         none,
         [](FullDiskStoresTest &, frmMain &main) {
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
         [](FullDiskStoresTest &, frmMain &main) {
             WhenOpen<frmPrint>([](frmPrint &print) {
                 QListWidget *sections = print.lstCategories;
                 QTest::mouseClick(sections->viewport(), Qt::LeftButton, {},
                                   sections->visualItemRect(sections->item(0)).center());
                 QTest::mouseClick(print.cmdOK, Qt::LeftButton);
                 // Nothing printed; the window shows again with the section chosen.
                 WhenOpen<frmPrint>([](frmPrint &again) {
                     EXPECT_TRUE(again.lstCategories->item(0)->isSelected());
                     QTest::mouseClick(again.cmdClose, Qt::LeftButton);
                 });
             });
             FileMenuCommand("mnuFilePrint")(main);
         },
         false,
         true},
        {"a detail form's OK",
         {},
         [](FullDiskStoresTest &test, frmMain &) { test.PartnershipsShown(); },
         [](FullDiskStoresTest &, frmMain &) {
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
         [](FullDiskStoresTest &, frmMain &) {
             WhenOpen<frmGenericSS>([](frmGenericSS &sheet) {
                 EXPECT_TRUE(QTest::qWaitFor([&sheet] { return QApplication::activeWindow() == &sheet; }));
                 const int row = sheet.ss->ActiveRow();
                 const int col = sheet.ss->ActiveCol();
                 SpreadKeys::Type(*sheet.ss, QStringLiteral("Trust"));
                 FillDisk();
                 QTest::mouseClick(sheet.cmdOK, Qt::LeftButton);
                 // The window stays with what was typed, and stores it once space is freed.
                 EXPECT_TRUE(sheet.isVisible());
                 EXPECT_EQ(SpreadCellText(*sheet.ss, row, col), QStringLiteral("Trust"));
                 qunsetenv("PELORY_FULL_FOLDER");
                 QTest::mouseClick(sheet.cmdOK, Qt::LeftButton);
             });
             InvestmentDetails("oppEstatesTrusts", "cmdEstateTrust");
         },
         true},
        {"a grid's line typed, then a click on another category tab",
         {},
         [](FullDiskStoresTest &test, frmMain &) { test.MedicalLineTyped(); },
         [](FullDiskStoresTest &test, frmMain &main) {
             ClickTab(main.tabfolvane(), 0);
             EXPECT_EQ(main.CategoryIx(), 2);
             EXPECT_EQ(SpreadCellText(*test.grid, 9, 1), QStringLiteral("Dentist"));
         }},
        {"a category tab clicked right after a tick",
         {},
         [](FullDiskStoresTest &test, frmMain &main) {
             test.MedicalLineTyped();
             main.timerCompletion()->stop();
             test.TickComplete();
         },
         [](FullDiskStoresTest &test, frmMain &main) {
             ClickTab(main.tabfolvane(), 0);
             EXPECT_EQ(main.CategoryIx(), 2);
             EXPECT_TRUE(test.tick->isChecked());
         },
         false,
         false,
         [](FullDiskStoresTest &test, frmMain &main) {
             DialogScript script;
             ClickTab(main.tabfolvane(), 0);
             EXPECT_EQ(main.CategoryIx(), 0);
             EXPECT_EQ(script.shown().size(), 0) << script.shown().value(0).text.toStdString();
             EXPECT_EQ(test.Stored(QStringLiteral("SELECT [Completion] FROM [Panel Status] WHERE [Category #] = 2 AND "
                                                  "[Panel #] = 3")),
                       QStringList{QStringLiteral("2")});
         }},
        {"the married-status change's unloads",
         {},
         [](FullDiskStoresTest &test, frmMain &) {
             test.EmploymentLeftOnItsW2();
             emit test.PersonalForm()->ControlAs<QComboBox>(QStringLiteral("cmbFilingStatus"))->activated(1);
             ASSERT_TRUE(Shell::gClientData()->IsMarried());
         },
         [](FullDiskStoresTest &, frmMain &main) {
             // The disk fills once Personal's answers are stored, as the
             // other categories' forms go.
             const WhenStatusShows filled(main, QStringLiteral("Updating personal information change."), FillDisk);
             ClickTab(main.tabfolvane(), CategoryCatalog::Employment);
             EXPECT_EQ(main.CategoryIx(), 0);
             EXPECT_NE(Shell::gCategories().Form(CategoryCatalog::Employment)->Loaded(), nullptr);
         },
         true,
         false,
         [](FullDiskStoresTest &, frmMain &main) {
             DialogScript script;
             ClickTab(main.tabfolvane(), CategoryCatalog::Employment);
             EXPECT_EQ(main.CategoryIx(), CategoryCatalog::Employment);
             EXPECT_EQ(script.shown().size(), 0) << script.shown().value(0).text.toStdString();
         }},
        {"a list's Add", {}, [](FullDiskStoresTest &test, frmMain &) { test.DependentsShown(1); }, addRefused,
         false, false, addedOnceFreed},
        {"a list's Remove",
         {vbYes},
         [](FullDiskStoresTest &test, frmMain &) { test.DependentsShown(2); },
         [](FullDiskStoresTest &test, frmMain &) {
             ClickButton(0, "cmdDepRemove");
             EXPECT_EQ(test.dependents->Count(), 2);
         },
         false,
         false,
         [](FullDiskStoresTest &test, frmMain &) {
             DialogScript script;
             script.answer(vbYes);
             ClickButton(0, "cmdDepRemove");
             EXPECT_EQ(test.dependents->Count(), 1);
             EXPECT_EQ(script.shown().size(), 1) << script.shown().value(1).text.toStdString();
         }},
        {"a list's Add, the item shown stored",
         {},
         [](FullDiskStoresTest &test, frmMain &main) {
             test.DependentsShown(1);
             main.FileSave();
         },
         addRefused,
         false,
         false,
         addedOnceFreed},
        {"a list's panel shown, its first item added",
         {},
         [](FullDiskStoresTest &test, frmMain &) {
             FormKit::DeclaredCategoryForm *personal = test.PersonalForm();
             EngineTest::Answer(personal->ControlAs<YesNo>(QStringLiteral("oppDependents")), true);
             test.dependents = personal->List(QStringLiteral("rpt4"));
         },
         [](FullDiskStoresTest &test, frmMain &) {
             // The panel is not shown, and no item is half added.
             ClickTab(test.PersonalForm()->tabCategory(), 4);
             EXPECT_EQ(test.PersonalForm()->tabCategory()->ActiveTab(), 0);
             EXPECT_EQ(test.dependents->Count(), 0);
         },
         false,
         false,
         [](FullDiskStoresTest &test, frmMain &main) {
             DialogScript script;
             ClickTab(test.PersonalForm()->tabCategory(), 4);
             EXPECT_EQ(test.PersonalForm()->tabCategory()->ActiveTab(), 4);
             EXPECT_EQ(test.dependents->Count(), 1);
             auto *name = test.PersonalForm()->ControlAs<QLineEdit>(QStringLiteral("txtDepFirst"));
             QTest::mouseClick(name, Qt::LeftButton);
             QTest::keyClicks(name, QStringLiteral("Cy"));
             main.FileSave();
             EXPECT_EQ(script.shown().size(), 0) << script.shown().value(0).text.toStdString();
             EXPECT_EQ(test.Stored(QStringLiteral("SELECT [First Name] FROM [Form 101] WHERE "
                                                  "[Group Name] = 'Dependents'")),
                       QStringList{QStringLiteral("Cy")});
         }},
        {"the travel calendar's Close",
         {},
         [](FullDiskStoresTest &test, frmMain &) { test.ForeignCalendarShown(); },
         [](FullDiskStoresTest &, frmMain &) {
             const CountryAnswers country{QStringLiteral("Kenya")};
             QTimer ready;
             QObject::connect(&ready, &QTimer::timeout, [&ready] {
                 auto *calendar = qobject_cast<frmcalder *>(QApplication::activeModalWidget());
                 if (!calendar || !calendar->FirstActivationDone())
                     return;
                 ready.stop();
                 FillDisk();
                 QTest::mouseClick(calendar->cmdCalendarClose, Qt::LeftButton);
                 // The calendar stays as marked, and stores it once space is freed.
                 EXPECT_TRUE(calendar->isVisible());
                 qunsetenv("PELORY_FULL_FOLDER");
                 QTest::mouseClick(calendar->cmdCalendarClose, Qt::LeftButton);
             });
             ready.start(10);
             ClickButton(CategoryCatalog::Foreign, "cmdForeignUSTravelandWorkDays");
         },
         true,
         false,
         [](FullDiskStoresTest &test, frmMain &) {
             EXPECT_EQ(test.Stored(QStringLiteral("SELECT [Name] FROM [Calendar Countries]")),
                       QStringList{QStringLiteral("Kenya (host)")});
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
                path.take(*this, *window);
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
        if (path.stored)
            path.stored(*this, *window);
        DialogScript script;
        window->FileSave();
        EXPECT_EQ(script.shown().size(), 0) << script.shown().value(0).text.toStdString();
        EXPECT_EQ(Stored(QStringLiteral("SELECT [Occupation] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'")),
                  QStringList{QStringLiteral("Teacher")});
    }
}

// A yes/no answer whose handler writes the open file (the checklist note it
// adds), clicked on a full disk.
struct AnswerWithANote {
    int category;
    int panel;
    const char *gate; // answered Yes first to show the question
    const char *question;
    const char *note; // the checklist item it adds
    int messages;     // the handler's own boxes before the failure's
};

// Told once in the save's words, nothing thrown out of the click, the
// answer put back; the organizer takes the next key: the answer typed again
// once space is freed is stored with its note.
TEST_F(FullDiskStoresTest, AnAnswerWhoseHandlerCannotStoreIsToldOncePutBackAndTakenOnceSpaceIsFreed)
{
    const AnswerWithANote answers[] = {
        {CategoryCatalog::Employment, 0, nullptr, "oppReceiveW2", "I3_999.430", 0},
        {CategoryCatalog::Miscellaneous, 0, nullptr, "oppOthIncome", "I3_999.440", 0},
        {CategoryCatalog::Retirement, 0, nullptr, "oppReceiveIRA", "I3_999.410", 0},
        {CategoryCatalog::RealEstate, 1, "oppOwnResidence", "oppSellProp", "I3_999.400", 1},
    };
    for (const AnswerWithANote &row : answers) {
        SCOPED_TRACE(row.question);
        window->CloseForStop();
        OpenWithOccupationTyped();
        FormKit::DeclaredCategoryForm *form = InUseAndShown(row.category);
        ASSERT_NE(form, nullptr);
        if (row.gate)
            EngineTest::Answer(form->ControlAs<YesNo>(QLatin1String(row.gate)), true);
        ASSERT_TRUE(form->ShowPanel(row.panel));
        auto *question = form->ControlAs<YesNo>(QLatin1String(row.question));
        ASSERT_NE(question, nullptr);
        const QString note = QStringLiteral("SELECT [Flag] FROM [Questions] WHERE [TextFormID] = 'Cheklist' AND "
                                            "[AnswerControlID] = '%1'")
                                 .arg(QLatin1String(row.note));
        const QStringList noteBefore = Stored(note);
        {
            FillDisk();
            const auto freed = qScopeGuard([] { qunsetenv("PELORY_FULL_FOLDER"); });
            DialogScript script;
            for (int i = 0; i <= row.messages; ++i)
                script.answer(vbOK);
            EXPECT_NO_THROW(EngineTest::Answer(question, true));
            QCoreApplication::sendPostedEvents(); // the answer put back
            ASSERT_EQ(script.shown().size(), row.messages + 1) << script.shown().value(0).text.toStdString();
            EXPECT_TRUE(script.shown().last().text.startsWith(SaveFailure())) << script.shown().last().text.toStdString();
            EXPECT_EQ(question->Value(), KivControls::Neither);
            EXPECT_EQ(Stored(note), noteBefore);
        }
        DialogScript script;
        for (int i = 0; i < row.messages; ++i)
            script.answer(vbOK);
        ASSERT_TRUE(question->hasFocus());
        QTest::keyClick(question, Qt::Key_Y);
        EXPECT_EQ(question->Value(), KivControls::Yes);
        EXPECT_EQ(script.shown().size(), row.messages) << script.shown().value(row.messages).text.toStdString();
        EXPECT_EQ(Stored(note), QStringList{QStringLiteral("True")});
    }
}

// Go To whose category cannot be left (the line typed in a grid of the
// category shown meets a full disk once the window has given way): told once
// in the save's words, the window shown again with the topic chosen, and the
// organizer takes the next key: Enter once space is freed shows the topic,
// the line stored.
TEST_F(FullDiskStoresTest, GoToWhoseCategoryCannotBeLeftShowsItsWindowAgainAndTakesTheNextKey)
{
    OpenWithOccupationTyped();
    MedicalLineTyped();
    ASSERT_FALSE(HasFatalFailure());
    DialogScript script;
    script.answer(vbOK);
    const auto freed = qScopeGuard([] { qunsetenv("PELORY_FULL_FOLDER"); });
    int shown = 0;
    WhenOpen<frmSearchTopics>([&](frmSearchTopics &topics) {
        ++shown;
        // The disk fills as the window gives way to the topic's category.
        struct FillsOnHide : QObject {
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Hide)
                    FillDisk();
                return false;
            }
        };
        auto *fills = new FillsOnHide;
        fills->setParent(&topics);
        topics.installEventFilter(fills);
        QTest::keyClicks(topics.txtTopic, QStringLiteral("Rental"));
        QTest::keyClick(topics.txtTopic, Qt::Key_Return);
        delete fills;
        WhenOpen<frmSearchTopics>([&](frmSearchTopics &again) {
            ++shown;
            ASSERT_NE(again.lstTopics->currentItem(), nullptr);
            EXPECT_EQ(again.lstTopics->currentItem()->text(), QStringLiteral("Rental Income"));
            qunsetenv("PELORY_FULL_FOLDER");
            QTest::keyClick(again.lstTopics, Qt::Key_Return);
        });
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith(SaveFailure())) << script.shown()[0].text.toStdString();
    EXPECT_EQ(window->CategoryIx(), CategoryCatalog::RealEstate);
    EXPECT_EQ(Shell::gCategories().Form(CategoryCatalog::RealEstate)->Loaded()->tabCategory()->ActiveTab(), 2);
    EXPECT_EQ(Stored(QStringLiteral("SELECT [Description] FROM [3 Column TSJ] WHERE [Description] = 'Dentist'")),
              QStringList{QStringLiteral("Dentist")});
}

// A detail form's close box on a full disk (its Cancel cannot take back the
// row the form made): told once in the save's words, as the form's close,
// the form kept; the close box once space is freed closes it, the row gone.
TEST_F(FullDiskStoresTest, ADetailFormsCloseBoxOnAFullDiskIsToldAndKeepsTheForm)
{
    OpenWithOccupationTyped();
    FormKit::DeclaredCategoryForm *misc = InUseAndShown(CategoryCatalog::Miscellaneous);
    ASSERT_NE(misc, nullptr);
    ASSERT_TRUE(misc->ShowPanel(5));
    EngineTest::Answer(misc->ControlAs<YesNo>(QStringLiteral("oppExtension")), true);
    DialogScript script;
    script.answer(vbOK);
    bool closed = false;
    WhenOpen<FormKit::DeclaredDetailForm>(
        [&](FormKit::DeclaredDetailForm &extension) {
            ASSERT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM [Form 332] WHERE [Group Name] = 'Extension'")),
                      QStringList{QStringLiteral("1")});
            // The close box, each time an event of its own.
            FillDisk();
            QTimer::singleShot(0, &extension, [&extension] { extension.windowHandle()->close(); });
            QTimer::singleShot(0, &extension, [&] {
                EXPECT_TRUE(extension.isVisible());
                ASSERT_EQ(script.shown().size(), 1);
                EXPECT_EQ(script.shown()[0].text, SaveFailure() + QStringLiteral("\nProcedure: \tForm_QueryUnload"));
                qunsetenv("PELORY_FULL_FOLDER");
                QTimer::singleShot(0, &extension, [&] {
                    extension.windowHandle()->close();
                    closed = !extension.isVisible();
                });
            });
        },
        QStringLiteral("frmExtension"));
    QTest::mouseClick(misc->ControlAs<PicCommand>(QStringLiteral("cmdExtension"))->findChild<QPushButton *>(),
                      Qt::LeftButton);
    EXPECT_TRUE(closed);
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM [Form 332] WHERE [Group Name] = 'Extension'")),
              QStringList{QStringLiteral("0")});
}

// Foreign's taxes paid shown on its own panel, its first item (added at once)
// named as typed.
FormKit::DeclaredCategoryForm *ForeignTaxesShown(FullDiskStoresTest &test, const QString &country)
{
    FormKit::DeclaredCategoryForm *foreign = test.InUseAndShown(CategoryCatalog::Foreign);
    if (!foreign)
        return nullptr;
    for (const char *question : {"oppAssignmentCountry", "oppAssignmentLocation", "oppPayForeignTaxes"})
        EngineTest::Answer(foreign->ControlAs<YesNo>(QLatin1String(question)), true);
    if (!foreign->ShowPanel(2))
        return nullptr;
    if (!country.isEmpty()) {
        auto *name = foreign->ControlAs<QLineEdit>(QStringLiteral("txtMiscForeignTaxPaid"));
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, country);
    }
    return foreign;
}

// A panel's question answered No over its blank item on a full disk: told
// once, the answer, the panel and the item's row as they were; No once space
// is freed deletes the row and turns the panel off.
TEST_F(FullDiskStoresTest, AQuestionAnsweredNoOverAnItemThatCannotBeDeletedKeepsItsPanel)
{
    OpenWithOccupationTyped();
    FormKit::DeclaredCategoryForm *foreign = ForeignTaxesShown(*this, QString());
    ASSERT_NE(foreign, nullptr);
    ASSERT_TRUE(foreign->ShowPanel(0));
    auto *question = foreign->ControlAs<YesNo>(QStringLiteral("oppPayForeignTaxes"));
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM [Form 312] WHERE [Group Name] = 'Foreign Taxes Paid'");
    ASSERT_EQ(Stored(rows), QStringList{QStringLiteral("1")});
    {
        FillDisk();
        const auto freed = qScopeGuard([] { qunsetenv("PELORY_FULL_FOLDER"); });
        DialogScript script;
        script.answer(vbOK);
        EngineTest::Answer(question, false);
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(script.shown()[0].text.startsWith(SaveFailure())) << script.shown()[0].text.toStdString();
        EXPECT_EQ(question->Value(), KivControls::Yes);
        EXPECT_EQ(foreign->tabCategory()->TabState(2), 0);
        EXPECT_EQ(foreign->List(QStringLiteral("rpt2"))->Count(), 1);
        EXPECT_EQ(Stored(rows), QStringList{QStringLiteral("1")});
    }
    DialogScript script;
    EngineTest::Answer(question, false);
    EXPECT_EQ(script.shown().size(), 0) << script.shown().value(0).text.toStdString();
    EXPECT_EQ(question->Value(), KivControls::No);
    EXPECT_NE(foreign->tabCategory()->TabState(2), 0);
    EXPECT_EQ(foreign->List(QStringLiteral("rpt2"))->Count(), 0);
    EXPECT_EQ(Stored(rows), QStringList{QStringLiteral("0")});
}

// A list's Remove on a full disk (France, of France and Japan): told once,
// the list, the item shown and its row as they were; Remove once space is
// freed removes France, and Japan is shown with its own boxes.
TEST_F(FullDiskStoresTest, AListsRemoveThatCannotBeStoredLeavesTheListAndTheFileAsTheyWere)
{
    OpenWithOccupationTyped();
    FormKit::DeclaredCategoryForm *foreign = ForeignTaxesShown(*this, QStringLiteral("France"));
    ASSERT_NE(foreign, nullptr);
    FormKit::RepeatedList *countries = foreign->List(QStringLiteral("rpt2"));
    ClickButton(CategoryCatalog::Foreign, "cmdForeignTaxesadd");
    auto *name = foreign->ControlAs<QLineEdit>(QStringLiteral("txtMiscForeignTaxPaid"));
    QTest::keyClicks(name, QStringLiteral("Japan"));
    QTest::keyClick(countries->Combo(), Qt::Key_Up); // France shown again
    ASSERT_EQ(countries->Current(), 0);
    ASSERT_EQ(name->text(), QStringLiteral("France"));
    const QString stored = QStringLiteral("SELECT [Name Of FC Imposing Tax] FROM [Form 312] WHERE [Group Name] = "
                                          "'Foreign Taxes Paid' ORDER BY [Entity]");
    ASSERT_EQ(Stored(stored), (QStringList{"France", "Japan"}));
    {
        FillDisk();
        const auto freed = qScopeGuard([] { qunsetenv("PELORY_FULL_FOLDER"); });
        DialogScript script;
        script.answer(vbYes);
        script.answer(vbOK);
        ClickButton(CategoryCatalog::Foreign, "cmdForeignTaxesRemove");
        ASSERT_EQ(script.shown().size(), 2);
        EXPECT_TRUE(script.shown()[1].text.startsWith(SaveFailure())) << script.shown()[1].text.toStdString();
        EXPECT_EQ(countries->Count(), 2);
        EXPECT_EQ(countries->Current(), 0);
        EXPECT_EQ(name->text(), QStringLiteral("France"));
        EXPECT_EQ(Stored(stored), (QStringList{"France", "Japan"}));
    }
    DialogScript script;
    script.answer(vbYes);
    ClickButton(CategoryCatalog::Foreign, "cmdForeignTaxesRemove");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Are you sure you want to remove France from the list of foreign taxes paid?"));
    EXPECT_EQ(countries->Count(), 1);
    EXPECT_EQ(name->text(), QStringLiteral("Japan"));
    EXPECT_EQ(Stored(stored), QStringList{QStringLiteral("Japan")});
}

// A list's Remove on a disk with little room (France, noted, of France and
// Japan), at several amounts of free space: France goes whole (its note, its
// row, its place in the list) or, told once in the save's words, not at all
// (the commit of its transaction failing among them).
TEST_F(FullDiskStoresTest, AListsRemoveOnADiskWithLittleRoomTakesTheItemWholeOrNotAtAll)
{
    OpenWithOccupationTyped();
    FormKit::DeclaredCategoryForm *foreign = ForeignTaxesShown(*this, QStringLiteral("France"));
    ASSERT_NE(foreign, nullptr);
    FormKit::RepeatedList *countries = foreign->List(QStringLiteral("rpt2"));
    auto *name = foreign->ControlAs<QLineEdit>(QStringLiteral("txtMiscForeignTaxPaid"));
    const QString stored = QStringLiteral("SELECT [Name Of FC Imposing Tax] FROM [Form 312] WHERE [Group Name] = "
                                          "'Foreign Taxes Paid' ORDER BY [Entity]");
    const QString notes = QStringLiteral("SELECT [Notes] FROM [Notes] WHERE [Category #] = 6 AND [Panel #] = 2");
    const auto noted = [&](const QString &country) {
        WhenOpen<frmNotes>([&](frmNotes &note) {
            QTest::keyClicks(note.txtNotes, QStringLiteral("Ask about ") + country);
            QTest::mouseClick(note.cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(foreign->NotesButton()->findChild<QPushButton *>(), Qt::LeftButton);
    };
    noted(QStringLiteral("France"));
    // Each transaction's journal made afresh, as on a disk whose journal is
    // not kept between transactions.
    cd->CurrentDatabase().connection().execute(QStringLiteral("PRAGMA journal_size_limit = 0"));
    for (const int free : {0, 4104, 8208, 12312, 16416}) {
        SCOPED_TRACE(free);
        if (countries->Count() < 2) {
            // France again, first, noted, and Japan after it.
            ClickButton(CategoryCatalog::Foreign, "cmdForeignTaxesadd");
            QTest::keyClicks(name, QStringLiteral("Japan"));
            QTest::keyClick(countries->Combo(), Qt::Key_Up);
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("France"));
            noted(QStringLiteral("France"));
        }
        ASSERT_EQ(Stored(notes).size(), 1);
        ASSERT_EQ(name->text(), QStringLiteral("France"));
        window->FileSave();
        const QStringList before = Stored(stored);
        {
            FillDisk();
            qputenv("PELORY_FULL_FREE_BYTES", QByteArray::number(free));
            const auto freed = qScopeGuard([] {
                qunsetenv("PELORY_FULL_FOLDER");
                qunsetenv("PELORY_FULL_FREE_BYTES");
            });
            DialogScript script;
            script.answer(vbYes);
            script.answerIfAsked(vbOK, QStringLiteral("An error occurred attempting to save"));
            ClickButton(CategoryCatalog::Foreign, "cmdForeignTaxesRemove");
            if (script.shown().size() == 2) {
                EXPECT_TRUE(script.shown()[1].text.startsWith(QStringLiteral("An error occurred attempting to save")));
                EXPECT_EQ(Stored(stored), before);
                EXPECT_EQ(Stored(notes).size(), 1);
                EXPECT_EQ(countries->Count(), 2);
                EXPECT_EQ(name->text(), QStringLiteral("France"));
            } else {
                EXPECT_EQ(Stored(stored).size(), before.size() - 1);
                EXPECT_FALSE(Stored(stored).contains(QStringLiteral("France")));
                EXPECT_TRUE(Stored(notes).isEmpty());
                EXPECT_EQ(countries->Count(), 1);
                EXPECT_EQ(name->text(), QStringLiteral("Japan"));
            }
        }
    }
}

// A TXF file of many wage records, each with an employer's name of its own.
QString ManyWagesTxf(const QTemporaryDir &folder, int records)
{
    QByteArray text = "V042\r\nAOrganizer test\r\nD12/31/2001\r\n^\r\n";
    for (int i = 1; i <= records; ++i)
        text += "TS\r\nN460\r\nC" + QByteArray::number(i) + "\r\nL1\r\n$" + QByteArray::number(1000 + i) +
                ".00\r\nP" + QByteArray("Employer number ").repeated(8) + QByteArray::number(i) + "\r\n^\r\n";
    const QString file = folder.filePath(QStringLiteral("smith.txf"));
    Write(file, text);
    return file;
}

// What an import that imported nothing leaves: no new client file, no file
// open, the window as it was (its File menu on, no busy cursor).
void NothingImported(frmMain &main, const QStringList &filesBefore, const QDir &data)
{
    EXPECT_TRUE(Shell::gClientData()->FileName().isEmpty());
    EXPECT_EQ(data.entryList({QStringLiteral("*.pl1")}), filesBefore);
    EXPECT_FALSE(main.OperationRuns());
    EXPECT_EQ(Utility::BusyCount(), 0);
    EXPECT_EQ(Shell::gLoadedForms().Count(), 0);
}

// A TXF import on a disk with little room, at several amounts of free space
// (a disk that takes the new file but not all the records; one that takes
// them all): everything imported, or, told once as a failed save of the new
// file with its disk full, nothing, the window as it was.
TEST_F(FullDiskStoresTest, ATxfImportOnADiskWithLittleRoomImportsEverythingOrNothing)
{
    cd->FirmAllowImport = true;
    window->show();
    QTemporaryDir txf;
    const QString smith = ManyWagesTxf(txf, 300);
    const QDir data(folder.databasePath());
    int told = 0;
    int imported = 0;
    for (const int free : {530000, 560000, 600000, 700000, 2000000}) {
        SCOPED_TRACE(free);
        const QStringList before = data.entryList({QStringLiteral("*.pl1")});
        {
            qputenv("PELORY_FULL_FOLDER", QFile::encodeName(data.absolutePath()));
            qputenv("PELORY_FULL_FREE_BYTES", QByteArray::number(free));
            const auto freed = qScopeGuard([] {
                qunsetenv("PELORY_FULL_FOLDER");
                qunsetenv("PELORY_FULL_FREE_BYTES");
            });
            DialogScript script;
            script.answerFile(smith);
            script.answerIfAsked(vbOK, QStringLiteral("An error occurred attempting to save the file "));
            FileMenuCommand("mnuFileImportTXF")(*window);
            // The file asked for, then the failure, if any.
            if (script.shown().size() == 2) {
                ++told;
                EXPECT_TRUE(script.shown()[1].text.contains(QStringLiteral(" is full. Please free some disk space")))
                    << script.shown()[1].text.toStdString();
                NothingImported(*window, before, data);
                continue;
            }
            EXPECT_EQ(script.shown().size(), 1) << script.shown().value(1).text.toStdString();
        }
        ++imported;
        ASSERT_FALSE(cd->FileName().isEmpty());
        EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM [Form 352] WHERE [Taxable Wages] > 1000")),
                  QStringList{QStringLiteral("300")});
        const QString file = cd->FileName();
        DialogScript script;
        script.answer(vbNo);
        window->FileClose();
        ASSERT_TRUE(cd->FileName().isEmpty());
        QFile::remove(file);
    }
    EXPECT_GT(told, 0);
    EXPECT_GT(imported, 0);
}

// A TXF import stopped as it runs (the program told to stop, the window
// closed): it ends at once, nothing imported, the window as it was; the
// window closes after it.
TEST_F(FullDiskStoresTest, ATxfImportStoppedAsItRunsImportsNothing)
{
    cd->FirmAllowImport = true;
    window->show();
    QTemporaryDir txf;
    const QString smith = ManyWagesTxf(txf, 300);
    const QDir data(folder.databasePath());
    for (const bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "the window closed" : "SIGTERM");
        const QStringList before = data.entryList({QStringLiteral("*.pl1")});
        std::optional<StopRequest> stop;
        if (!byClose)
            stop.emplace();
        int progress = 0;
        const QMetaObject::Connection stopping =
            QObject::connect(cd, &CClientData::ProgressChanged, window, [&](int percent) {
                if (percent < 20 || progress >= 20)
                    return;
                progress = percent;
                if (byClose)
                    window->close();
                else
                    std::raise(SIGTERM);
            });
        DialogScript script;
        script.answerFile(smith);
        FileMenuCommand("mnuFileImportTXF")(*window);
        QObject::disconnect(stopping);
        EXPECT_GE(progress, 20);
        NothingImported(*window, before, data);
        if (byClose) {
            QTest::qWait(50);
            EXPECT_FALSE(window->isVisible());
        } else {
            EXPECT_EQ(StopRequest::Signal(), SIGTERM);
            stop.reset();
            const StopRequest cleared; // the request noted goes with this test
        }
    }
}

// A save on a disk that still overwrites the client file in place but has
// no room for its new status record: told once as a failed save of the
// record, its disk named, and the save not counted as made; Ctrl+S once
// space is freed writes the record with the name as changed.
TEST_F(FullDiskStoresTest, AStatusRecordThatCannotBeWrittenIsToldAndWrittenOnceSpaceIsFreed)
{
    OpenWithOccupationTyped();
    const QString record = QFileInfo(cd->FileName()).absolutePath() + QLatin1Char('/') +
                           QFileInfo(cd->FileName()).completeBaseName() + QStringLiteral(".sta");
    const auto firstNameStored = [&record] { return ClientHeaderRecord::FromBytes(Bytes(record)).FirstName; };
    window->FileSave();
    ASSERT_EQ(firstNameStored(), QStringLiteral("Ann"));
    auto *first = PersonalForm()->ControlAs<QLineEdit>(QStringLiteral("txtTpName"));
    QTest::mouseClick(first, Qt::LeftButton);
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("Jo"));
    {
        const FullDisk::Full full(QFileInfo(cd->FileName()).absolutePath(), true);
        DialogScript script;
        script.answer(vbOK);
        QTest::keyClick(first, Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text,
                  QStringLiteral("An error occurred attempting to save the file ") +
                      QFileInfo(record).fileName().toUpper() + QStringLiteral(".\nThe disk ") +
                      FullDisk::MountPointOf(QFileInfo(record).absolutePath()) +
                      QStringLiteral(" is full. Please free some disk space and try again.\n\nError: \t\t61, Disk "
                                     "full\nProcedure: \tFileSave"));
        EXPECT_EQ(firstNameStored(), QStringLiteral("Ann"));
    }
    DialogScript script;
    QTest::keyClick(first, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(script.shown().size(), 0) << script.shown().value(0).text.toStdString();
    EXPECT_EQ(firstNameStored(), QStringLiteral("Jo"));
}

// File > Exit answered No on a full disk, a change stored since the save to
// be given up: told once in the save's words at each try, the file and the
// window kept and nothing left in the temporary folder; Exit and No once
// space is freed closes the file as it was saved.
TEST_F(FullDiskStoresTest, AnExitAnsweredNoOnAFullDiskLeavesNoCopyBehindAndClosesOnceSpaceIsFreed)
{
    OpenWithOccupationTyped();
    window->FileSave();
    const QString file = cd->FileName();
    const QString occupationStored = QStringLiteral("SELECT [Occupation] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'");
    ASSERT_EQ(Stored(occupationStored), QStringList{QStringLiteral("Teacher")});
    const QString changed = QStringLiteral("SELECT COUNT(*) FROM [Form 101] WHERE [Relationship] = 'Self'");
    Execute("UPDATE [Form 101] SET [Relationship] = 'Self' WHERE [Group Name] = 'Taxpayer'"); // since the save
    // The temporary folder, one of the test's own.
    QTemporaryDir temp;
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const auto tmpdirBack = qScopeGuard([tmpdir] {
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
    });
    const auto temporary = [&temp] {
        return QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    };
    const QStringList before = temporary();
    {
        FillDisk();
        const auto freed = qScopeGuard([] { qunsetenv("PELORY_FULL_FOLDER"); });
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt);
            DialogScript script;
            script.answer(vbNo);
            script.answer(vbOK);
            FileMenuCommand("mnuFileExit")(*window);
            ASSERT_EQ(script.shown().size(), 2);
            EXPECT_TRUE(script.shown()[1].text.startsWith(SaveFailure().section(QStringLiteral("\n\n"), 0, 0)))
                << script.shown()[1].text.toStdString();
            EXPECT_TRUE(script.shown()[1].text.endsWith(QStringLiteral("Procedure: \tFileClose")));
            EXPECT_EQ(cd->FileName(), file);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(temporary(), before);
        }
    }
    DialogScript script;
    script.answer(vbNo);
    FileMenuCommand("mnuFileExit")(*window);
    EXPECT_TRUE(cd->FileName().isEmpty());
    EXPECT_EQ(temporary(), before);
    ASSERT_TRUE(cd->FileOpen(file, true));
    EXPECT_EQ(Stored(occupationStored), QStringList{QStringLiteral("Teacher")});
    EXPECT_EQ(Stored(changed), QStringList{QStringLiteral("0")});
    cd->FileClose(false);
}

// A print-out into a PDF file whose disk is full: the job's own word, then
// the file named with the error; the window then closes as after printing.
TEST_F(FullDiskStoresTest, APrintOutWhoseFileCannotBeWrittenIsNamedWithItsError)
{
    ASSERT_TRUE(QFile::copy(TestProgramFolder::builtProgramFolder() + QStringLiteral("plprnt01.mst"),
                            folder.path() + QStringLiteral("plprnt01.mst")));
    OpenWithOccupationTyped();
    Shell::gModes().PrinterName = ProgramPrinter::PdfFileEntry();
    QTemporaryDir printed;
    const QString pdf = printed.filePath(QStringLiteral("organizer.pdf"));
    const FullDisk::Full full(printed.path());
    DialogScript script;
    script.answerFile(pdf);
    script.answer(vbOK);
    script.answer(vbOK);
    WhenOpen<frmPrint>([](frmPrint &print) {
        QListWidget *sections = print.lstCategories;
        QTest::mouseClick(sections->viewport(), Qt::LeftButton, {}, sections->visualItemRect(sections->item(0)).center());
        QTest::mouseClick(print.cmdOK, Qt::LeftButton);
    });
    FileMenuCommand("mnuFilePrint")(*window);
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("An error occurred while printing.  The print job will be aborted."));
    EXPECT_EQ(script.shown()[2].text,
              QStringLiteral("The print-out '") + pdf + QStringLiteral("' could not be written: Error 61, Disk full."));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace

namespace {

// The taxpayer list's first client chosen, when the list shows.
void ChooseFirstClient()
{
    OnNextModal([](QWidget *modal) {
        auto *list = qobject_cast<frmReturns *>(modal);
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->lstReturns->count(), 0);
        list->lstReturns->setCurrentRow(0);
        QTest::mouseClick(list->cmdOK, Qt::LeftButton);
    });
}

struct OpenPath {
    const char *name;
    const char *command;   // the File menu's
    bool overwrites;       // the full disk still writes a file's bytes in place
    bool makesANewFile;    // File > New rather than a file chosen
};

// Each way a client file is opened or made, on a full data disk: told once
// in the save's words with the disk named, nothing thrown out of the
// command, no file left open or half made, the status line clear, the
// chosen file as it was (its mark, its bytes, no journal); once space is
// freed the same command opens or makes it.
TEST_F(FullDiskStoresTest, EveryWayAFileIsOpenedOrMadeOnAFullDiskIsToldOnceAndLeavesTheFileAsItWas)
{
    window->show();
    // A client of the data folder, closed, with no number to log in with.
    cd->FileNew();
    const QString client = cd->FileName();
    Execute("UPDATE [Form 101] SET [First Name] = 'Ann', [Last Name] = 'Lee' WHERE [Group Name] = 'Taxpayer'");
    cd->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    cd->FileClose(true);
    const QString data = QFileInfo(client).absolutePath();
    const OpenPath paths[] = {
        {"File > Open", "mnuFileOpen", false, false},
        {"File > Open, on a disk that still overwrites in place", "mnuFileOpen", true, false},
        {"File > New", "mnuFileNew", false, true},
        {"File > New, on a disk that still overwrites in place", "mnuFileNew", true, true},
    };
    for (const OpenPath &path : paths) {
        SCOPED_TRACE(path.name);
        QString file = client;
        if (path.makesANewFile) {
            ASSERT_TRUE(cd->NextClientFileName(file));
        }
        const QStringList before = QDir(data).entryList(QDir::Files);
        const QByteArray bytes = Bytes(client);
        {
            const FullDisk::Full full(data, path.overwrites);
            DialogScript script;
            script.answer(vbOK);
            if (!path.makesANewFile)
                ChooseFirstClient();
            try {
                FileMenuCommand(path.command)(*window);
            } catch (const VbError &error) {
                ADD_FAILURE() << "thrown out of the command: " << error.description().toStdString();
            }
            QStringList told;
            for (const DialogRecord &box : script.shown())
                told << box.text;
            ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(told.value(0), FullDisk::SaveFailure(file) + QStringLiteral("\nProcedure: \t") +
                                         QString::fromLatin1(path.makesANewFile ? "FileNew" : "FileOpen"));
        }
        EXPECT_TRUE(cd->FileName().isEmpty());
        EXPECT_EQ(QDir(data).entryList(QDir::Files), before);
        EXPECT_EQ(Bytes(client), bytes);
        EXPECT_TRUE(ClosedFileMark::IsMarked(client));
        EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblProgressCaption"))->text(), QString());
        EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblStatus2"))->text(), QString());
        EXPECT_EQ(Shell::gLoadedForms().Count(), 0);
        EXPECT_EQ(window->windowTitle(), QStringLiteral(" Pelory (2001)"));
        // Once space is freed.
        DialogScript script;
        if (!path.makesANewFile)
            ChooseFirstClient();
        FileMenuCommand(path.command)(*window);
        EXPECT_EQ(script.shown().size(), 0) << script.shown().value(0).text.toStdString();
        EXPECT_EQ(cd->FileName(), file);
        window->CloseForStop();
        if (path.makesANewFile)
            QFile::remove(file);
    }
}

} // namespace
