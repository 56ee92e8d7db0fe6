#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/utilities/CGraph.h"
#include "PLGlobal/utilities/Calculator.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/utilities/frmGraphs.h"
#include "platform/dao/Database.h"
#include "platform/values/VbError.h"
#include "tests/PLGlobal/utilities/RootFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Qt keeps children in the order they were added, so for the root's children this list also
// records the order of creation.
QStringList ClassNames(const QObjectList &objects)
{
    QStringList names;
    for (const QObject *object : objects)
        names << QLatin1String(object->metaObject()->className());
    return names;
}

TEST_F(RootTest, ObjectsAreCreatedAndReleasedInOrder)
{
    EXPECT_EQ(ClassNames(utilities->children()),
              QStringList({"CVarious", "CChecklist", "CNotes", "CGraph", "CGenericSS", "CClientData"}));
    EXPECT_EQ(utilities->GenericSS()->UtilitiesObject(), utilities.get());
    EXPECT_EQ(utilities->GenericSS()->NotesObject(), utilities->Notes());
    EXPECT_EQ(LibraryState::MainForm(), &mainWindow);
    EXPECT_EQ(LibraryState::MainWindow(), static_cast<IPLQMain *>(&mainWindow));

    QStringList released;
    // The class name is captured now because destroyed is emitted from the QObject destructor,
    // when the derived part is gone and metaObject() would report plain QObject.
    for (QObject *object : utilities->children())
        QObject::connect(object, &QObject::destroyed, [&released, name = QString(object->metaObject()->className())] {
            released << name;
        });
    utilities->Terminate();
    // Release is not simply creation reversed: CGenericSS, which refers to both the root and
    // CNotes, goes first, and the CClientData store goes last.
    EXPECT_EQ(released,
              QStringList({"CGenericSS", "CNotes", "CGraph", "CChecklist", "CVarious", "CClientData"}));
    EXPECT_EQ(utilities->Notes(), nullptr);
    EXPECT_EQ(utilities->ClientData(), nullptr);
    EXPECT_EQ(LibraryState::MainForm(), nullptr);
    EXPECT_EQ(LibraryState::ClientData(), nullptr);
}

TEST_F(RootTest, WindowlessStartMakesOnlyTheStore)
{
    // Releasing the fixture's root first clears the shared LibraryState pointers, so the second
    // root starts without them.
    utilities->Terminate();
    Utilities batch;
    batch.SetGlobalParameters(folder.path(), QStringLiteral("Organizer"), true, false);
    batch.InitializeObjects(nullptr, nullptr);
    EXPECT_NE(batch.ClientData(), nullptr);
    // The flag was passed as true above, but a start without a main window does not hand it on.
    // BrandelFlagReachesTheStore passes the same parameters with a window and finds it set.
    EXPECT_FALSE(batch.ClientData()->KivBrandel);
    EXPECT_EQ(batch.Notes(), nullptr);
    EXPECT_EQ(batch.GenericSS(), nullptr);
    EXPECT_EQ(batch.Various(), nullptr);
    EXPECT_EQ(batch.Checklist(), nullptr);
    // Members that need the main window raise a VbError when there is none.
    EXPECT_THROW(batch.CtlKey(33, 0), VbError);
    EXPECT_THROW(batch.PopupMenu(0), VbError);
}

TEST_F(RootTest, BrandelFlagReachesTheStore)
{
    Utilities brandel;
    brandel.SetGlobalParameters(folder.path(), QStringLiteral("Organizer"), true, false);
    FormsCollection none;
    brandel.InitializeObjects(&mainWindow, &none);
    EXPECT_TRUE(brandel.ClientData()->KivBrandel);
}

TEST_F(RootTest, FunctionsAreFoundByNameInAnyCase)
{
    CGraph &graph = *utilities->Graph();
    utilities->InvokeFunction(QStringLiteral("setgraphtitle"), {Variant("Wages")});
    utilities->InvokeFunction(QStringLiteral("SETGRAPHBOTTOMTITLE"), {Variant("Total Wages = $10")});
    utilities->InvokeFunction(QStringLiteral("SetGraphBottomNote"), {Variant("note")});
    utilities->InvokeFunction(QStringLiteral("setGraphType"), {Variant(0)});
    utilities->InvokeFunction(QStringLiteral("CallGraphAdd"), {Variant("Acme"), Variant(Currency::fromRaw(12345))});
    EXPECT_EQ(graph.Title, "Wages");
    EXPECT_EQ(graph.BottomTitle, "Total Wages = $10");
    EXPECT_EQ(graph.BottomNote, "note");
    EXPECT_EQ(graph.GraphType, 0);
    // Entries are numbered from 1, so the only one is Amount(1).
    ASSERT_EQ(frmGraphs::Instance()->Entries().Count(), 1);
    EXPECT_EQ(frmGraphs::Instance()->Entries().Amount(1), Currency::fromRaw(12345));
    utilities->InvokeFunction(QStringLiteral("callgraphdisplay")); // one entry: refused
    EXPECT_FALSE(frmGraphs::IsLoaded());
    // The refused display still resets the graph: the title is gone and GraphType, set to 0 above,
    // is back at 1. A caller has to set everything again before its next attempt.
    EXPECT_TRUE(graph.Title.isEmpty());
    EXPECT_EQ(graph.GraphType, 1);

    // An unknown name is no error for the caller: the result has an empty Value and no
    // DatabaseObject.
    const InvokeResult unknown = utilities->InvokeFunction(QStringLiteral("NoSuchFunction"), {Variant(1)});
    EXPECT_TRUE(unknown.Value.isEmpty());
    EXPECT_FALSE(unknown.DatabaseObject);
}

TEST_F(RootTest, FunctionWithoutItsArgumentReportsUnderItsName)
{
    script.answer(vbOK);
    // The missing argument does not reach the caller as an exception. It ends in a critical
    // OK/Cancel box whose title joins the dispatcher's name and the function's, which tells the
    // reader which call failed.
    utilities->InvokeFunction(QStringLiteral("setGraphTitle"));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).title, "InvokeFunction:setGraphTitle");
    EXPECT_EQ(script.shown().at(0).buttons, vbOKCancel);
    EXPECT_EQ(script.shown().at(0).icon, vbCritical);
}

TEST_F(RootTest, DeceasedPerson)
{
    CClientData &store = OpenNewFile();
    Database &db = store.CurrentDatabase();
    db.Execute("INSERT INTO [Form 101] ([Group Name],[Group ID]) VALUES ('Taxpayer',1)");
    db.Execute("INSERT INTO [Form 101] ([Group Name],[Group ID]) VALUES ('Spouse',2)");
    // The result is 0 while neither row has a Date Deceased, 2 for the spouse and 1 for the
    // taxpayer, matching the Group IDs inserted above. Both rows are dated for a moment between
    // the last two updates, but no result is asked for then.
    const auto deceased = [&] { return utilities->InvokeFunction(QStringLiteral("getdeceasedperson")).Value; };
    EXPECT_EQ(deceased(), Variant(0));
    db.Execute("UPDATE [Form 101] SET [Date Deceased] = #3/1/2001# WHERE [Group Name] = 'Spouse'");
    EXPECT_EQ(deceased(), Variant(2));
    db.Execute("UPDATE [Form 101] SET [Date Deceased] = #3/1/2001# WHERE [Group Name] = 'Taxpayer'");
    db.Execute("UPDATE [Form 101] SET [Date Deceased] = Null WHERE [Group Name] = 'Spouse'");
    EXPECT_EQ(deceased(), Variant(1));
    store.FileClose(false);
}

// Chooses item `item` of the pop-up menu once it shows, or closes it
// without a choice for -1.
void ChooseFromPopup(int item)
{
    // PopupMenu does not return until the menu closes, so the choice must be queued before it is
    // called. The zero timer then fires inside the menu's own event loop, when the pop-up is
    // already active.
    QTimer::singleShot(0, [item] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        if (item < 0) {
            popup->close();
            return;
        }
        // Highlighting the action and pressing Return goes through the menu's own key handling, as
        // a user's choice would.
        popup->setActiveAction(popup->actions().at(item));
        QTest::keyClick(popup, Qt::Key_Return);
    });
}

TEST_F(RootTest, PopupMenuRunsTheChosenItemThroughTheMainWindow)
{
    int triggered = 0;
    for (QAction *action : mainWindow.menuBar()->actions().at(4)->menu()->actions())
        QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });
    mainWindow.show();

    ChooseFromPopup(2);
    utilities->PopupMenu(4);
    // Both positions count from 0: menu 4 is Tools and item 2 is its third entry, Notes.
    EXPECT_EQ(mainWindow.menuItems, (QList<QList<int>>{{4, 2}}));
    EXPECT_EQ(triggered, 0); // the menu's own command does not run as well

    ChooseFromPopup(-1);
    utilities->PopupMenu(4);
    EXPECT_EQ(mainWindow.menuItems.size(), 1);

    // A hidden menu does not count among the menu bar's positions.
    mainWindow.menuBar()->actions().at(1)->setVisible(false);
    // With Edit hidden, Tools moves from position 4 to 3, and Graphs is its item 3, hence {3, 3}
    // below. Help moves to 4, which leaves position 5 empty.
    ChooseFromPopup(3);
    utilities->PopupMenu(3);
    EXPECT_EQ(mainWindow.menuItems.last(), (QList<int>{3, 3}));
    // No choice is queued here because no menu opens; one that did would wait for input.
    utilities->PopupMenu(5); // no such menu now
    EXPECT_EQ(mainWindow.menuItems.size(), 2);
}

TEST_F(RootTest, GraphsFromThePopupMenuGoToTheShownSpreadsheet)
{
    mainWindow.show();
    CGenericSS &sheet = *utilities->GenericSS();
    // The root is already running; this second call only changes its parameters. The last argument
    // turns on team mode, which makes the refusal below show a box.
    utilities->SetGlobalParameters(folder.path(), QStringLiteral("Organizer"), false, true);
    sheet.SetDisplaying(true);
    // No graphed columns: the graph window refuses, in team mode aloud.
    script.answer(vbOK);
    ChooseFromPopup(3);
    utilities->PopupMenu(4);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).title, "ANALYST GOOF!!");
    // While the spreadsheet is displaying, Graphs is handled there and never reaches
    // InvokeMenuItem. Notes, chosen next, still goes to the main window.
    EXPECT_TRUE(mainWindow.menuItems.isEmpty());
    ChooseFromPopup(2);
    utilities->PopupMenu(4);
    EXPECT_EQ(mainWindow.menuItems, (QList<QList<int>>{{4, 2}}));
    sheet.SetDisplaying(false);
}

TEST_F(RootTest, KeysMessagesFocusAndActiveForms)
{
    utilities->CtlKey(120, 2, true);
    // The third argument is left out here and defaults to false, so the key is recorded with a
    // final 0.
    utilities->CtlKey(33, 0);
    EXPECT_EQ(mainWindow.keys, (QList<QList<int>>{{120, 2, 1}, {33, 0, 0}}));

    script.answer(vbYes);
    EXPECT_EQ(utilities->MsgBox(QStringLiteral("Go on?"), vbYesNo), vbYes);
    // No title was passed, so the box carries the application title.
    EXPECT_EQ(script.shown().at(0).title, "Organizer");

    QWidget form;
    auto *first = new QLineEdit(&form);
    auto *hidden = new QLineEdit(&form);
    auto *disabled = new QLineEdit(&form);
    auto *second = new QLineEdit(&form);
    hidden->hide();
    disabled->setEnabled(false);
    form.show();
    QApplication::setActiveWindow(&form);
    first->setFocus();
    // A hidden or disabled control is passed over without an error and the focus stays where it
    // was.
    utilities->SafeFocusChange(hidden);
    utilities->SafeFocusChange(disabled);
    EXPECT_EQ(QApplication::focusWidget(), first);
    utilities->SafeFocusChange(second);
    EXPECT_EQ(QApplication::focusWidget(), second);

    EXPECT_EQ(utilities->ActiveForm(), nullptr); // not a library window
    // The window is recognized by its object name: the same widget is reported as soon as it is
    // called frmNotes.
    form.setObjectName(QStringLiteral("frmNotes"));
    EXPECT_EQ(utilities->ActiveForm(), &form);

    utilities->NotifyActiveCategoryForm(&form, 3);
    EXPECT_EQ(LibraryState::ActiveCategoryForm(), &form);
    utilities->SetHelpFileName(QStringLiteral("pelrik01.hlp"));
    EXPECT_EQ(LibraryState::HelpFile(), "pelrik01.hlp");
}

TEST_F(RootTest, CalculatorStartsOnceAndKeepsTheHelpFileOfItsStart)
{
    // The help file does not exist, and the calculator must start all the same.
    utilities->InvokeFunction(QStringLiteral("SetAppHelpFile"), {Variant("/no such folder/pelrik01.hlp")});
    Calculator *first = utilities->Calculator();
    ASSERT_NE(first, nullptr);
    const qint64 process = first->processId();
    EXPECT_NE(process, 0);
    // A second call returns the same object with the same process, so asking for the calculator
    // again does not restart it.
    EXPECT_EQ(utilities->Calculator(), first);
    EXPECT_EQ(first->processId(), process);

    // The signal is emitted by hand in place of a real calculation, to check that it is wired
    // through to ApplyCalculator of the main window.
    emit first->Apply(Currency::fromRaw(150000));
    EXPECT_EQ(mainWindow.applied, QList<Currency>({Currency::fromRaw(150000)}));

    // The spy has to be in place before Terminate, which deletes the calculator at once;
    // afterwards first dangles and only the spy may be used.
    QSignalSpy released(first, &QObject::destroyed);
    utilities->Terminate();
    EXPECT_EQ(released.count(), 1);
}

} // namespace
