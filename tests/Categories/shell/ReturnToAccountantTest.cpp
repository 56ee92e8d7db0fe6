// Returning client files as data images: the list, the checks on each file,
// the comments note and the closing message.

#include "Categories/shell/returning/ReturnDialogs.h"
#include "Categories/shell/returning/ReturnToAccountant.h"
#include "platform/dao/DaoEnums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "tests/Categories/shell/ShellFixture.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/support/DialogScriptGTest.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

struct ScriptedSteps : ReturnToAccountant::Steps {
    QString AskSsn(CClientData &) override
    {
        asked << QStringLiteral("ssn");
        return ssn;
    }
    bool ReturnIncomplete(CClientData &cd) override
    {
        asked << QStringLiteral("incomplete ") + cd.TPName();
        return returnIncomplete;
    }
    void ShowChecklist() override { asked << QStringLiteral("checklist"); }
    void Comments(CClientData &) override { asked << QStringLiteral("comments"); }

    QString ssn;
    bool returnIncomplete = true;
    QStringList asked;
};

class ReturnToAccountantTest : public ShellFixture {
protected:
    // A client database with a taxpayer, its number, and its status letter.
    QString NewClient(const QString &first, const QString &last, const QString &ssn)
    {
        cd->FileNew();
        const QString file = cd->FileName();
        Database &db = cd->CurrentDatabase();
        db.Execute(QStringLiteral("UPDATE [Options] SET [Status] = 'N'"));
        db.Execute(QStringLiteral("UPDATE [Form 101] SET [First Name] = '") + first + QStringLiteral("', [Last Name] = '") +
                   last + QStringLiteral("', [SSN] = '") + ssn + QStringLiteral("' WHERE [Group Name] = 'Taxpayer'"));
        cd->SetTpName(first, last);
        cd->SetTpSSN(ssn);
        cd->FileClose(true);
        return file;
    }

    void Execute(const QString &file, const QString &sql)
    {
        ASSERT_TRUE(cd->FileOpen(file, true));
        cd->CurrentDatabase().Execute(sql);
        cd->FileClose(true);
    }

    QTemporaryDir destination;
};

TEST_F(ReturnToAccountantTest, WritesImagesAndListsWhatWasNotReturned)
{
    const QString ann = NewClient("Ann", "Lee", "123-45-6789");
    const QString bo = NewClient("Bo", "Kim", "");
    const QList<ReturnToAccountant::ClientRow> rows = ReturnToAccountant::ListClients(folder.databasePath());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).Text, QStringLiteral("Lee, Ann\tpl000001.pl1"));
    EXPECT_EQ(rows.at(1).Text, QStringLiteral("Kim, Bo\tpl000002.pl1"));

    // Ann's Personal category in use and partly complete, a checklist item open.
    Execute(ann, QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y', [Completion] = 1 WHERE [Category #] = 0 AND "
                                "[Panel #] = -1"));
    Execute(ann, QStringLiteral("UPDATE [Questions] SET [Display Code] = 1, [Answer] = Null WHERE [TextFormID] = "
                                "'Cheklist'"));
    Execute(bo, QStringLiteral("UPDATE [Panel Status] SET [Completion] = 2 WHERE [Panel #] = -1"));
    ScriptedSteps steps;
    const QString target = destination.path() + QLatin1Char('/');
    ReturnToAccountant::Outcome outcome = ReturnToAccountant::ReturnFiles({ann, bo}, target, steps);
    EXPECT_EQ(steps.asked, (QStringList{"incomplete Ann Lee", "checklist", "comments", "ssn"}));
    EXPECT_EQ(outcome.Written, 1);
    EXPECT_FALSE(outcome.Stopped);
    ASSERT_EQ(outcome.Skipped.size(), 1);
    EXPECT_EQ(outcome.Skipped.at(0).FileName, QStringLiteral("pl000002.pl1"));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("pl000001.d1i")));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("pl000002.d1i")));
    EXPECT_TRUE(cd->FileName().isEmpty());
    {
        DialogScript script;
        script.answer(vbOK);
        ReturnToAccountant::ReportOutcome(outcome);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("These files were not returned:\n\npl000002.pl1: it has no "
                                                             "Social Security Number"));
    }

    // Declining the incomplete return writes nothing; a number given now is kept.
    steps = ScriptedSteps();
    steps.returnIncomplete = false;
    steps.ssn = QStringLiteral("987-65-4321");
    outcome = ReturnToAccountant::ReturnFiles({ann, bo}, target, steps);
    EXPECT_EQ(outcome.Written, 1);
    EXPECT_EQ(outcome.Skipped.at(0).Reason, QStringLiteral("it is not complete"));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("pl000002.d1i")));
    {
        DialogScript script;
        script.answer(vbOK);
        outcome.Skipped.clear();
        ReturnToAccountant::ReportOutcome(outcome);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("The selected files have been successfully transferred!"));
    }
}

TEST_F(ReturnToAccountantTest, CommentsAreOneNoteRemovedWhenEmpty)
{
    const QString ann = NewClient("Ann", "Lee", "123-45-6789");
    ASSERT_TRUE(cd->FileOpen(ann, true));
    const auto note = [this] {
        auto rs = cd->CurrentDatabase().OpenRecordset(
            QStringLiteral("SELECT [Caption], [Notes], [Primary Repeater #] FROM [Notes] WHERE [Category #] = 0 AND "
                           "[Panel #] = 0 AND [Detail #] = -1"),
            dbOpenSnapshot);
        return rs->Eof() ? QStringList() : QStringList{rs->value(0).toString(), rs->value(1).toString(),
                                                       rs->value(2).toString()};
    };
    OnNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<frmComments *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->cmdDelete->isEnabled());
        dialog->txtComments->setPlainText(QStringLiteral("Call me\nplease"));
        EXPECT_TRUE(dialog->cmdDelete->isEnabled());
        dialog->cmdContinue->click();
    });
    frmComments::Show(*cd);
    EXPECT_EQ(note(), (QStringList{"Client Comments", "Call me\r\nplease", "-1"}));
    OnNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<frmComments *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->txtComments->toPlainText(), QStringLiteral("Call me\nplease"));
        dialog->txtComments->clear();
        dialog->cmdContinue->click();
    });
    frmComments::Show(*cd);
    EXPECT_TRUE(note().isEmpty());
}

TEST_F(ReturnToAccountantTest, DestinationRefusesTheDataFolder)
{
    NewClient("Ann", "Lee", "123-45-6789");
    frmSendTaxData dialog;
    ASSERT_EQ(dialog.ProjList->count(), 1);
    EXPECT_TRUE(dialog.ProjList->item(0)->isSelected());
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    DialogScript script;
    script.answer(vbOK);
    EXPECT_FALSE(dialog.SetDestination(folder.databasePath()));
    EXPECT_TRUE(script.shown().at(0).text.endsWith(
        QStringLiteral("' is a reserved directory.  You cannot copy to this directory.")));
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    EXPECT_TRUE(dialog.SetDestination(destination.path()));
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
}

} // namespace
