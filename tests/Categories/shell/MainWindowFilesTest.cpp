// The main window's file commands: new, save, close, open and TXF import.

#include "tests/Categories/shell/MainWindowFixture.h"

#include "Categories/formkit/DeclaredCategoryForm.h"
#include "Categories/shell/print/PrintSections.h"
#include "Categories/shell/returning/ReturnDialogs.h"
#include "Categories/shell/taxpayers/Password.h"
#include "Categories/shell/taxpayers/Returns.h"
#include "Categories/shell/taxpayers/frmGetTPName.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/NumberBox.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/frmChecklist.h"
#include "PLGlobal/utilities/frmNotes.h"
#include "platform/dao/DaoEnums.h"
#include "platform/dao/Recordset.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/support/ClientKeys.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PdfWords.h"
#include "tests/support/TestProgramFolder.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/QueryRows.h"
#include "tests/support/RealBoxes.h"
#include "tests/support/RealDialogSteps.h"
#include "tests/support/TabClicks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Acts on the next modal window of that kind once it shows (the windows
// and messages before it go by first).
template <typename Window>
void OnModalOf(std::function<void(Window *)> act, int tries = 500)
{
    QTimer::singleShot(10, [act = std::move(act), tries] {
        if (auto *window = qobject_cast<Window *>(QApplication::activeModalWidget()))
            act(window);
        else if (tries > 0)
            OnModalOf<Window>(act, tries - 1);
        else
            ADD_FAILURE() << "no " << Window::staticMetaObject.className() << " shown";
    });
}

TEST_F(MainWindowTest, ANewFileIsSavedClosedAndOpenedAgainThroughTheFileCommands)
{
    window->FileNew();
    const QString file = cd->FileName();
    ASSERT_FALSE(file.isEmpty());
    // The name window asks for the names and the number; an incomplete
    // entry is refused with its message.
    {
        DialogScript script;
        script.answer(vbOK);
        OnNextModal([](QWidget *modal) {
            auto *names = qobject_cast<frmGetTPName *>(modal);
            ASSERT_NE(names, nullptr);
            names->txtTpFirst->setText(QStringLiteral("Ann"));
            names->cmdOK->click();
            EXPECT_TRUE(names->isVisible());
            names->txtTpLast->setText(QStringLiteral(" Lee "));
            names->sitxTpSSN->SetText(QStringLiteral("123-45-6789"));
            names->cmdOK->click();
        });
        window->FileSave();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().at(0).text,
                  QStringLiteral("You must provide first and last names and SSN or press Cancel to quit."));
    }
    EXPECT_EQ(cd->TPName(), QStringLiteral("Ann Lee"));
    {
        // A change since the save: the close asks.
        Execute(QStringLiteral("UPDATE [Form 101] SET [Occupation] = 'Welder' WHERE [Group Name] = 'Taxpayer'"));
        DialogScript script;
        script.answer(vbYes);
        window->FileClose();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("Save changes to tax data?"));
        EXPECT_EQ(script.shown()[0].icon, vbQuestion);
    }
    EXPECT_TRUE(cd->FileName().isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Pelory (2001)"));
    EXPECT_EQ(Shell::gLoadedForms().Count(), 0);
    // The taxpayer list lists the client; the login asks for its number.
    OnNextModal([](QWidget *modal) {
        auto *list = qobject_cast<frmReturns *>(modal);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->lstReturns->count(), 1);
        EXPECT_TRUE(list->lstReturns->item(0)->text().startsWith(QStringLiteral("Lee, Ann\t")));
        OnNextModal([](QWidget *login) {
            auto *password = qobject_cast<Password *>(login);
            ASSERT_NE(password, nullptr);
            password->KivtxSSNEntry->SetText(QStringLiteral("123-45-6789"));
            password->cmdOk->click();
        });
        list->cmdOK->click();
    });
    window->FileOpen();
    EXPECT_EQ(cd->FileName(), file);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Pelory (2001) - [Ann Lee]"));
}

// A change of an amount below its fifteenth digit (an amount of a recall
// file, kept as written, changed in its fourth decimal) is a change: the
// close asks to save it, and No keeps the amount saved before; closed
// without a change, the file is not asked about.
TEST_F(MainWindowTest, AChangeBelowTheFifteenthDigitIsAskedAboutAtTheClose)
{
    window->FileNew();
    const QString file = cd->FileName();
    cd->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    cd->SetTpSSN(QStringLiteral("123-45-6789"));
    Execute(QStringLiteral("INSERT INTO [Form 190] ([Group Name], [Group ID], [Benefits Received]) "
                           "VALUES ('Social Security', %1, 123456789012.3456)")
                .arg(cd->GetGroupID(190, QStringLiteral("Social Security"))));
    {
        DialogScript script;
        script.answer(vbYes);
        ASSERT_TRUE(window->FileClose());
    }
    const auto openAgain = [&] {
        OnNextModal([](QWidget *login) {
            auto *password = qobject_cast<Password *>(login);
            ASSERT_NE(password, nullptr);
            password->KivtxSSNEntry->SetText(QStringLiteral("123-45-6789"));
            password->cmdOk->click();
        });
        return window->OpenClientFile(file);
    };
    const auto stored = [this] {
        return QueryRows(cd->CurrentDatabase(), QStringLiteral("SELECT [Benefits Received] FROM [Form 190] "
                                                               "WHERE NOT IsNull([Benefits Received])"));
    };
    ASSERT_TRUE(openAgain());
    ASSERT_EQ(stored(), QStringList({QStringLiteral("123456789012.3456")}));
    Execute(QStringLiteral("UPDATE [Form 190] SET [Benefits Received] = 123456789012.3457"));
    {
        DialogScript script;
        script.answer(vbNo);
        ASSERT_TRUE(window->FileClose());
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("Save changes to tax data?"));
    }
    ASSERT_TRUE(openAgain());
    EXPECT_EQ(stored(), QStringList({QStringLiteral("123456789012.3456")}));
    DialogScript script;
    ASSERT_TRUE(window->FileClose());
    EXPECT_TRUE(script.shown().isEmpty());
}

// A recall file with a W-2 amount the client file cannot keep as written:
// the organizer says so in one real box, opens the rest, and keeps the
// file; opened again (its box answered by Enter), it says so again.
TEST_F(MainWindowTest, ARecallFileNotImportedWholeIsToldInOneBoxAndKept)
{
    const QString recall = folder.databasePath() + QStringLiteral("pl000007.r1i");
    const QByteArray text = "\\@352\r\n\\:1\r\n\\&1\r\n.31  Acme Tools\r\n.61  1448.123456\r\n"
                            "\\@352\r\n\\:2\r\n\\&2\r\n.31  Beta Co\r\n.35  300\r\n\\**\r\n";
    Write(recall, text);
    for (const RealBoxes::Close close : {RealBoxes::Close::ClickOk, RealBoxes::Close::Enter}) {
        SCOPED_TRACE(RealBoxes::CloseName(close));
        QStringList told;
        {
            const RealBoxes::Answers answers(close);
            ASSERT_TRUE(window->OpenClientFile(recall));
            told = answers.texts();
        }
        EXPECT_EQ(told, QStringList{QStringLiteral("Not everything in the file '") + recall +
                                    QStringLiteral("' could be imported:\nForm 352, entity 1, box 61: '1448.123456' has "
                                                   "more than four decimals or is too large an amount; its row, with "
                                                   "box 31, was not imported.\n\nEverything else was imported, and the "
                                                   "file is kept.")});
        EXPECT_EQ(cd->FileName(), folder.databasePath() + QStringLiteral("pl000007.pl1"));
        auto rows = cd->GetDatabase()->OpenRecordset(
            QStringLiteral("SELECT [Employer's Name],[Taxable Wages] FROM [Form 352]"), dbOpenSnapshot);
        ASSERT_FALSE(rows->Eof());
        EXPECT_EQ(rows->value(0).toString(), QStringLiteral("Beta Co"));
        EXPECT_EQ(rows->value(1).toCurrency(), Currency::fromLong(300));
        rows->MoveNext();
        EXPECT_TRUE(rows->Eof());
        rows->Close();
        EXPECT_EQ(Bytes(recall), text);
        window->FileClose(); // just opened: no question
        QFile::remove(folder.databasePath() + QStringLiteral("pl000007.pl1"));
        QFile::remove(folder.databasePath() + QStringLiteral("pl000007.sta"));
    }
}

TEST_F(MainWindowTest, ImportTxfRefusesTwoFilesOfOneKindAndOpensTheImportedFile)
{
    QTemporaryDir txf;
    const QByteArray wages = "V042\r\nAOrganizer test\r\nD12/31/2001\r\n^\r\n"
                             "TS\r\nN460\r\nC1\r\nL1\r\n$50000.00\r\n^\r\n";
    const QString smith = txf.filePath(QStringLiteral("smith.txf"));
    const QString jones = txf.filePath(QStringLiteral("jones.txf"));
    Write(smith, wages);
    Write(jones, wages);
    {
        DialogScript script;
        script.answerFiles({smith, jones}).answer(vbOK);
        window->ImportTxf();
        ASSERT_EQ(script.shown().size(), 2);
        EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Import TXF File"));
        EXPECT_EQ(script.shown().at(1).text, QStringLiteral("Both files are the same, one needs to be only Capital "
                                                            "Gains in it to be able to select two files."));
        EXPECT_EQ(script.shown().at(1).icon, vbExclamation);
    }
    EXPECT_TRUE(cd->FileName().isEmpty());
    {
        DialogScript script;
        script.answerFiles({smith});
        window->ImportTxf();
    }
    ASSERT_FALSE(cd->FileName().isEmpty());
    EXPECT_EQ(QFileInfo(cd->FileName()).fileName(), QStringLiteral("pl000001.pl1"));
    // An imported file holds no name yet: the title shows no empty brackets.
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral(" Pelory (2001)")));
    EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("[ ]")));
    auto wagesRows = cd->CurrentDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [Form 352]"), dbOpenSnapshot);
    EXPECT_EQ(wagesRows->RecordCount(), 1);
    wagesRows->Close();

    // Named and closed, the imported client is among those File > Open lists.
    {
        DialogScript script;
        script.answer(vbYes);
        OnNextModal([](QWidget *modal) {
            auto *names = qobject_cast<frmGetTPName *>(modal);
            ASSERT_NE(names, nullptr);
            QTest::keyClicks(names->txtTpFirst, QStringLiteral("Ann"));
            QTest::keyClicks(names->txtTpLast, QStringLiteral("Smith"));
            names->sitxTpSSN->SetText(QStringLiteral("123-45-6789"));
            QTest::mouseClick(names->cmdOK, Qt::LeftButton);
        });
        window->FileClose();
    }
    ASSERT_TRUE(cd->FileName().isEmpty());
    QStringList listed;
    OnNextModal([&listed](QWidget *modal) {
        auto *list = qobject_cast<frmReturns *>(modal);
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->lstReturns->count(); ++i)
            listed << list->lstReturns->item(i)->text();
        QTest::mouseClick(list->cmdCancel, Qt::LeftButton);
    });
    window->FileOpen();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed.at(0).startsWith(QStringLiteral("Smith, Ann\t"))) << listed.at(0).toStdString();
}

// File > Import TXF File as a client meets it: the file typed into the
// import box; a record whose date line stands where its amount belongs is
// told and left out (OK); a bad amount line asks whether to go on, naming
// the file and the line: Yes imports the records after it, No leaves no
// client file. Each answer by its key, twice.
TEST_F(MainWindowTest, ImportTxfGoesOnAfterABadLineOnYesAndLeavesNothingOnNo)
{
    cd->FirmAllowImport = true;
    QTemporaryDir txf;
    const QString smith = txf.filePath(QStringLiteral("smith.txf"));
    Write(smith, "V042\r\nAOrganizer test\r\nD12/31/2001\r\n^\r\n"
                 "TS\r\nN460\r\nC1\r\nL1\r\n$50000.00\r\n^\r\n"
                 "TS\r\nN260\r\nC1\r\nL1\r\nD04/15/2001\r\n$5\r\n^\r\n"
                 "TS\r\nN460\r\nC2\r\nL1\r\n$\xef\xbc\x95\r\n^\r\n"
                 "TS\r\nN460\r\nC3\r\nL1\r\n$1000.00\r\n^\r\n");
    QAction *import = window->findChild<QAction *>(QStringLiteral("mnuFileImportTXF"));
    ASSERT_NE(import, nullptr);
    const QDir data(folder.databasePath());
    for (const bool yes : {true, false, true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        const QStringList before = data.entryList({QStringLiteral("*.pl1")});
        QStringList told;
        {
            RealDialogSteps client({RealDialogSteps::Type(QStringLiteral("Import TXF File"), smith),
                                    RealDialogSteps::Press(QStringLiteral("Could not assign value."), Qt::Key_Return, &told),
                                    RealDialogSteps::Press(QStringLiteral("Continue procedure?"),
                                                           yes ? Qt::Key_Y : Qt::Key_N, &told)});
            RealBoxes::FromEventLoop([&] { import->trigger(); });
            EXPECT_TRUE(client.AllAnswered());
        }
        EXPECT_EQ(told, (QStringList{
                            QStringLiteral("Could not assign value.\nForm:  299\nGroup ID:  2991\n"
                                           "Field:  State Income Tax Refund\nValue:  04/15/2001"),
                            QStringLiteral("An error occurred attempting to import the file ") + smith +
                                QStringLiteral(".\n\nError: \t\tLine 22 of the file, \"$\uff15\", is an amount line "
                                               "whose amount is not a number.\nProcedure: \tImportTXF\n\n"
                                               "Continue procedure?")}));
        if (!yes) {
            EXPECT_TRUE(cd->FileName().isEmpty());
            EXPECT_EQ(data.entryList({QStringLiteral("*.pl1")}), before);
            continue;
        }
        ASSERT_FALSE(cd->FileName().isEmpty());
        EXPECT_EQ(QueryRows(cd->CurrentDatabase(), QStringLiteral("SELECT [Taxable Wages] FROM [Form 352]")),
                  (QStringList{"50000", "1000"}));
        EXPECT_TRUE(QueryRows(cd->CurrentDatabase(), QStringLiteral("SELECT * FROM [Form 299]")).isEmpty());
        DialogScript script;
        script.answer(vbNo);
        window->FileClose();
        ASSERT_TRUE(cd->FileName().isEmpty());
    }
}

// Where the firm allows imports, File > Import TXF File is offered while no
// file is open, and hidden while one is.
TEST_F(MainWindowTest, ImportTxfIsHiddenWhileAFileIsOpen)
{
    cd->FirmAllowImport = true;
    QAction *import = window->findChild<QAction *>(QStringLiteral("mnuFileImportTXF"));
    ASSERT_NE(import, nullptr);
    for (int round = 0; round < 2; ++round) {
        window->FileNew();
        ASSERT_FALSE(cd->FileName().isEmpty());
        EXPECT_FALSE(import->isVisible());
        DialogScript script;
        script.answer(vbNo);
        window->FileClose();
        EXPECT_TRUE(import->isVisible());
    }
}

// The checklist a return shows lists the items of the returned client's
// categories in use, whichever client was worked on before.
TEST_F(MainWindowTest, AReturnedClientsChecklistListsItsOwnCategoriesItems)
{
    // A client in File > New with names, number and the categories in use, saved and closed.
    const auto client = [this](const QString &first, const QString &last, const QString &inUse) {
        window->FileNew();
        Execute(QStringLiteral("UPDATE [Form 101] SET [First Name] = '%1', [Last Name] = '%2', [SSN] = '123-45-6789' "
                               "WHERE [Group Name] = 'Taxpayer'")
                    .arg(first, last));
        cd->SetTpName(first, last);
        cd->SetTpSSN(QStringLiteral("123-45-6789"));
        Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = IIf([Category #] IN (%1), 'Y', 'N') "
                               "WHERE [Panel #] = -1")
                    .arg(inUse));
        window->LoadCategoryStatus();
        DialogScript script;
        script.answer(vbYes);
        window->FileClose();
    };
    client(QStringLiteral("Bo"), QStringLiteral("Kim"), QStringLiteral("0, 3"));
    // He answered the points question Yes.
    ASSERT_TRUE(cd->FileOpen(folder.databasePath() + QStringLiteral("pl000001.pl1"), true));
    Execute(QStringLiteral("UPDATE [Questions] SET [Flag] = True WHERE [AnswerControlID] = 'I3_999.415'"));
    cd->FileClose(true);
    // The client worked on last uses Miscellaneous only.
    client(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("7"));

    QTemporaryDir destination;
    QStringList listed;
    DialogScript script;
    script.answerFile(destination.path()).answer(vbYes).answer(vbOK).answer(vbOK);
    OnModalOf<frmSendTaxData>([&listed](frmSendTaxData *dialog) {
        QTreeWidget *list = dialog->ProjList;
        ASSERT_EQ(list->topLevelItemCount(), 2);
        QTreeWidgetItem *bo = list->findItems(QStringLiteral("Kim, Bo"), Qt::MatchExactly).value(0);
        ASSERT_NE(bo, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(bo).center());
        QTest::mouseClick(dialog->cmdBrowse, Qt::LeftButton);
        OnModalOf<frmChecklist>([&listed](frmChecklist *items) {
            for (QLabel *label : items->lblCheckList)
                if (label->isVisibleTo(items))
                    listed << label->text();
            OnModalOf<frmComments>([](frmComments *note) { QTest::mouseClick(note->cmdContinue, Qt::LeftButton); });
            QTest::mouseClick(items->cmdCancel, Qt::LeftButton);
        });
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    });
    window->findChild<QAction *>(QStringLiteral("mnuFileReturn"))->trigger();
    EXPECT_TRUE(listed.contains(QStringLiteral("Form 1098 for mortgage interest and points paid"))) << listed.join(
        QLatin1Char('|')).toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("Records of 2001 estimated tax payments")));
    EXPECT_TRUE(QFileInfo::exists(QDir(destination.path()).filePath(QStringLiteral("pl000001.d1i"))));
}

TEST_F(MainWindowTest, CancellingTheCloseKeepsTheFileOpen)
{
    window->FileNew();
    const QString file = cd->FileName();
    DialogScript script;
    script.answer(vbCancel);
    window->FileOpen(); // closes first; Cancel keeps the file and shows no list
    EXPECT_EQ(cd->FileName(), file);
    EXPECT_EQ(script.shown().size(), 1);
    script.answer(vbCancel);
    EXPECT_FALSE(window->FileClose());
    EXPECT_EQ(cd->FileName(), file);
}

TEST_F(OrganizerFormsTest, TheSuppliedPersonalFormIsHostedAndSavedWithTheFile)
{
    window->FileNew();
    RegisteredForm *personal = Shell::gCategories().Form(0);
    ASSERT_TRUE(personal && personal->IsLoaded());
    EXPECT_TRUE(window->tabfolvane()->Page(0)->isAncestorOf(personal->Loaded()->Widget()));
    DialogScript script;
    script.answer(vbNo);
    window->FileClose();
    EXPECT_FALSE(personal->IsLoaded());
    EXPECT_EQ(Shell::gLoadedForms().Count(), 0);
}

// The shown panel's notes mark is there as soon as the file is open again.
TEST_F(OrganizerFormsTest, TheNotesMarkShowsOnceTheFileIsOpenedAgain)
{
    window->FileNew();
    cd->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    cd->SetTpSSN(QStringLiteral("123-45-6789"));
    RegisteredForm *personal = Shell::gCategories().Form(0);
    ASSERT_TRUE(personal && personal->IsLoaded());
    OnNextModal([](QWidget *modal) {
        auto *notes = qobject_cast<frmNotes *>(modal);
        ASSERT_NE(notes, nullptr);
        notes->txtNotes->setPlainText(QStringLiteral("Ask about the new job."));
        notes->cmdOK->click();
    });
    window->findChild<QAction *>(QStringLiteral("mnuToolsNotes"))->trigger();
    ASSERT_TRUE(personal->Loaded()->picNotes()->isVisible());
    window->FileSave();
    ASSERT_TRUE(personal->IsLoaded());
    EXPECT_TRUE(personal->Loaded()->picNotes()->isVisible());
}

// A married client's foreign work answers, typed for each person and saved
// with Ctrl+S, come back each on its own person.
TEST_F(OrganizerFormsTest, EachPersonsForeignWorkAnswersComeBackAfterCtrlS)
{
    // The couple's file, opened on its Foreign category.
    cd->FileNew();
    Execute(QStringLiteral("UPDATE [Form 101] SET [First Name] = 'Ann', [Last Name] = 'Lee', [SSN] = '123-45-6789', "
                           "[Filing Status] = '2' WHERE [Group Name] = 'Taxpayer'"));
    Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name], [Group ID], [First Name]) VALUES ('Spouse', %1, 'Bo')")
                .arg(cd->GetGroupID(101, QStringLiteral("Spouse"))));
    Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 6 AND [Panel #] = -1");
    Execute("UPDATE [Panel Status] SET [Active] = (([Category #] = 6)) WHERE [Panel #] = -1");
    cd->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    cd->SetSpName(QStringLiteral("Bo"));
    cd->SetTpSSN(QStringLiteral("123-45-6789"));
    ASSERT_NE(OpenedAgainOn(6), nullptr);
    const auto foreign = [] {
        CategoryForm *form = Shell::gCategories().Form(6)->Loaded();
        return form ? dynamic_cast<FormKit::DeclaredCategoryForm *>(form->Widget()) : nullptr;
    };
    const auto question = [&foreign](const char *name) { return foreign()->ControlAs<YesNo>(QLatin1String(name)); };
    const auto year = [&foreign] { return foreign()->ControlAs<QLineEdit>(QStringLiteral("sitxYrLastClaimed2555")); };
    const auto pick = [&foreign](Qt::Key key) {
        auto *persons = foreign()->ControlAs<QComboBox>(QStringLiteral("rpt4"));
        persons->setFocus(Qt::TabFocusReason);
        QTest::keyClick(persons, key);
    };
    const auto typeYear = [&year](const char *text) {
        QTest::mouseClick(year(), Qt::LeftButton);
        QTest::keyClicks(year(), QLatin1String(text));
        QTest::keyClick(year(), Qt::Key_Tab);
    };
    ASSERT_NE(foreign(), nullptr);
    EngineTest::Answer(question("oppAssignmentCountry"), true);
    EngineTest::Answer(question("oppAssignmentLocation"), true);
    ASSERT_TRUE(foreign()->ShowPanel(4));
    EngineTest::Answer(question("oppEverFile2555"), true);
    typeYear("1999");
    EngineTest::Answer(question("oppOtherPersonHaveInfo"), true);
    pick(Qt::Key_Down); // Bo
    EngineTest::Answer(question("oppEverFile2555"), true);
    typeYear("1998");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);

    // The form loaded again shows Bo, as it was left.
    ASSERT_NE(foreign(), nullptr);
    ASSERT_TRUE(foreign()->ShowPanel(4));
    EXPECT_EQ(foreign()->ControlAs<QComboBox>(QStringLiteral("rpt4"))->currentText(), QStringLiteral("Bo"));
    EXPECT_EQ(year()->text(), QStringLiteral("1998"));
    EngineTest::Answer(question("oppEverFile2555"), false);
    pick(Qt::Key_Up); // Ann
    EXPECT_EQ(question("oppEverFile2555")->Value(), KivControls::Yes);
    EXPECT_EQ(year()->text(), QStringLiteral("1999"));
    pick(Qt::Key_Down);
    EXPECT_EQ(question("oppEverFile2555")->Value(), KivControls::No);
    EXPECT_EQ(year()->text(), QString());
}

// A print before any save takes every answer typed, the item on screen's
// own included: the last W-2's stock-option question answered No on the
// screen prints beside that W-2, as the first W-2's saved Yes does.
TEST_F(OrganizerFormsTest, APrintBeforeASaveTakesTheAnswersOfTheItemOnScreen)
{
    ASSERT_TRUE(QFile::copy(TestProgramFolder::builtProgramFolder() + QStringLiteral("plprnt01.mst"),
                            folder.path() + QStringLiteral("plprnt01.mst")));
    cd->FileNew();
    Execute(QStringLiteral("UPDATE [Form 101] SET [First Name] = 'Ann', [Last Name] = 'Lee', [SSN] = '123-45-6789' "
                           "WHERE [Group Name] = 'Taxpayer'"));
    for (const char *employer : {"Acme Tools", "Zenith Mills"})
        Execute(QStringLiteral("INSERT INTO [Form 352] ([Group Name], [Group ID], [TS], [Employer's Name], [Taxable Wages]) "
                               "VALUES ('Wages', %1, 'T', '%2', 1000)")
                    .arg(cd->GetGroupID(352, QStringLiteral("Wages")))
                    .arg(QLatin1String(employer)));
    Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 1 AND [Panel #] IN (-1, 1)");
    Execute("UPDATE [Panel Status] SET [Active] = (([Category #] = 1)) WHERE [Panel #] = -1");
    cd->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    cd->SetTpSSN(QStringLiteral("123-45-6789"));
    FormKit::DeclaredCategoryForm *employment = OpenedAgainOn(1);
    ASSERT_NE(employment, nullptr);
    ASSERT_TRUE(employment->ShowPanel(1));
    auto *w2s = employment->ControlAs<ChkCombo>(QStringLiteral("rpt1"));
    ASSERT_NE(w2s, nullptr);
    ASSERT_EQ(w2s->Text(), QStringLiteral("Acme Tools"));
    auto *options = employment->ControlAs<YesNo>(QStringLiteral("oppStockOptions"));
    EngineTest::Answer(options, true);
    w2s->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w2s, Qt::Key_Down); // Zenith Mills: Acme's answer saved with its item
    ASSERT_EQ(w2s->Text(), QStringLiteral("Zenith Mills"));
    EngineTest::Answer(options, false);

    // What File > Print's OK runs, before any save.
    const QString pdf = folder.path() + QStringLiteral("organizer.pdf");
    ASSERT_TRUE(PrintSections::PrintOrganizer(*cd, QStringLiteral("Employment\t"), true, pdf));
    const QList<PdfWord> words = ReadPdfWords(pdf);
    // The answer printed after each employer's name, beside its question.
    QString text;
    for (const PdfWord &w : words)
        text += w.text + QLatin1Char(' ');
    const auto answerOn = [&](const QString &employer) {
        const QString question = QStringLiteral("not sell them in the current year? ");
        const qsizetype at = text.indexOf(question, text.indexOf(QStringLiteral("Employer's name: ") + employer));
        return at < 0 ? QString() : text.mid(at + question.size()).section(QLatin1Char(' '), 0, 0);
    };
    EXPECT_EQ(answerOn(QStringLiteral("Acme Tools")), QStringLiteral("Yes")) << text.toStdString();
    EXPECT_EQ(answerOn(QStringLiteral("Zenith Mills")), QStringLiteral("No")) << text.toStdString();
}

// A saved client with Deductions in front on its Taxes panel, whose
// "Check if complete" is ticked by a click with the completion timer held.
class CompletionTickTest : public OrganizerFormsTest {
protected:
    FormKit::DeclaredCategoryForm *DeductionsOnTaxes()
    {
        NewNamedFile();
        Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 2 AND [Panel #] IN (-1, 1)");
        Execute("UPDATE [Panel Status] SET [Active] = (([Category #] = 2)) WHERE [Panel #] = -1");
        FormKit::DeclaredCategoryForm *deductions = OpenedAgainOn(2);
        if (!deductions || !deductions->ShowPanel(1))
            return nullptr;
        window->FileSave();
        return deductions;
    }

    // The click on the tick, before the timer's next rating.
    bool Tick(FormKit::DeclaredCategoryForm *deductions)
    {
        window->timerCompletion()->stop();
        auto *tick = deductions->ControlAs<QCheckBox>(QStringLiteral("chc1Deduct"));
        if (!tick)
            return false;
        QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(4, tick->height() / 2));
        return tick->isChecked();
    }

    int StoredCompletion()
    {
        auto rs = cd->CurrentDatabase().OpenRecordset(
            QStringLiteral("SELECT [Completion] FROM [Panel Status] WHERE [Category #] = 2 AND [Panel #] = 1"),
            dbOpenSnapshot);
        return rs->value(0).toLong();
    }
};

// "Check if complete" ticked and saved at once is saved ticked: the save
// rates the panel as the completion timer would, so the status it stores is
// the screen's, the timer's next rating changes nothing, and File > Close
// asks nothing.
TEST_F(CompletionTickTest, ACompletionTickSavedAtOnceIsStoredWithTheSave)
{
    FormKit::DeclaredCategoryForm *deductions = DeductionsOnTaxes();
    ASSERT_NE(deductions, nullptr);
    ASSERT_NE(StoredCompletion(), 2);
    ASSERT_TRUE(Tick(deductions));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(StoredCompletion(), 2);

    // The timer rates the screen again; the close finds nothing to save.
    QTimer *rating = window->timerCompletion();
    bool rated = false;
    QObject::connect(rating, &QTimer::timeout, window, [&rated] { rated = true; }, Qt::QueuedConnection);
    rating->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rated; }, 5000));
    const QString file = cd->FileName();
    DialogScript script;
    EXPECT_TRUE(window->FileClose());
    EXPECT_EQ(script.shown().size(), 0) << script.shown().value(0).text.toStdString();
    ASSERT_TRUE(cd->FileOpen(file, true));
    EXPECT_EQ(StoredCompletion(), 2);
    cd->FileClose(false);
}

// A click on another category's tab at once after the tick, before the
// timer rated the panel: the switch takes the leaving form's answers as a
// save takes them, the panel rated first, and stores it complete.
TEST_F(CompletionTickTest, ACompletionTickLeftForAnotherCategoryAtOnceIsStoredWithTheSwitch)
{
    FormKit::DeclaredCategoryForm *deductions = DeductionsOnTaxes();
    ASSERT_NE(deductions, nullptr);
    ASSERT_NE(StoredCompletion(), 2);
    ASSERT_TRUE(Tick(deductions));
    ClickTab(window->tabfolvane(), CategoryCatalog::Personal);
    ASSERT_EQ(window->CategoryIx(), CategoryCatalog::Personal);
    EXPECT_EQ(StoredCompletion(), 2);
}

// A print-out run at once after the tick, with its window in front as
// File > Print's is, stores the panel complete as a save would.
TEST_F(CompletionTickTest, ACompletionTickPrintedAtOnceIsStoredWithThePrint)
{
    ASSERT_TRUE(QFile::copy(TestProgramFolder::builtProgramFolder() + QStringLiteral("plprnt01.mst"),
                            folder.path() + QStringLiteral("plprnt01.mst")));
    FormKit::DeclaredCategoryForm *deductions = DeductionsOnTaxes();
    ASSERT_NE(deductions, nullptr);
    ASSERT_NE(StoredCompletion(), 2);
    ASSERT_TRUE(Tick(deductions));
    QDialog front(window);
    front.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    ASSERT_TRUE(PrintSections::PrintOrganizer(*cd, QStringLiteral("Deductions\t"), true,
                                              folder.path() + QStringLiteral("organizer.pdf")));
    EXPECT_EQ(StoredCompletion(), 2);
}

// The first save of a new file asks for the names; the Personal panel they
// complete is rated with that save, so File > Close asks nothing after it.
TEST_F(OrganizerFormsTest, TheFirstSaveStoresTheStatusTheNamesGive)
{
    ASSERT_NE(NewFilesPersonalForm(), nullptr);
    QTimer *rating = window->timerCompletion();
    rating->stop();
    OnModalOf<frmGetTPName>([](frmGetTPName *names) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(names));
        QApplication::setActiveWindow(names);
        names->txtTpFirst->setFocus();
        EXPECT_TRUE(ClientKeys::Type(QStringLiteral("Ann\tLee\t123456789")));
        QTest::mouseClick(names->cmdOK, Qt::LeftButton);
    });
    window->FileSave();
    ASSERT_EQ(cd->TPName(), QStringLiteral("Ann Lee"));
    bool rated = false;
    QObject::connect(rating, &QTimer::timeout, window, [&rated] { rated = true; }, Qt::QueuedConnection);
    rating->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rated; }, 5000));
    DialogScript script;
    EXPECT_TRUE(window->FileClose());
    EXPECT_EQ(script.shown().size(), 0) << script.shown().value(0).text.toStdString();
}

} // namespace
