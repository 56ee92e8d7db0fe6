// Returning client files as data images: the list, the checks on each file,
// the comments note and the closing message.

#include "Categories/shell/returning/ReturnDialogs.h"
#include "Categories/shell/returning/ReturnToAccountant.h"
#include "platform/dao/DaoEnums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "tests/Categories/shell/FullDisk.h"
#include "tests/Categories/shell/ShellFixture.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/PLGlobal/utilities/StandInMainWindow.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/DiscardQuestion.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LayoutFaults.h"
#include "tests/support/RealBoxes.h"
#include "tests/support/ScreenShots.h"

#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/utilities/frmChecklist.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace {

struct ScriptedSteps : ReturnToAccountant::Steps {
    QString AskSsn(CClientData &) override
    {
        asked << QStringLiteral("ssn");
        return ssn;
    }
    bool ReturnIncomplete(CClientData &cd, const QStringList &categories) override
    {
        asked << QStringLiteral("incomplete ") + cd.TPName() + QStringLiteral(": ") + categories.join(QLatin1Char(','));
        return returnIncomplete;
    }
    void ShowChecklist() override { asked << QStringLiteral("checklist"); }
    void Comments(CClientData &) override { asked << QStringLiteral("comments"); }
    bool ReplaceImage(CClientData &, const QString &image, const QString &owner) override
    {
        asked << QStringLiteral("replace ") + QFileInfo(image).fileName() + QStringLiteral(" of ") + owner;
        return replace;
    }

    QString ssn;
    bool returnIncomplete = true;
    bool replace = true;
    QStringList asked;
};

class ReturnToAccountantTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The organizer tabs the checklist reads: every category in use.
        LibraryState::SetMainWindow(&tabs);
    }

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

    // A client ready to be returned: every category in use complete, the
    // checklist answered.
    QString ReadyClient(const QString &first, const QString &last, const QString &ssn)
    {
        const QString file = NewClient(first, last, ssn);
        Execute(file, QStringLiteral("UPDATE [Panel Status] SET [Completion] = 2 WHERE [Panel #] = -1"));
        Execute(file, QStringLiteral("UPDATE [Questions] SET [Answer] = '0' WHERE [TextFormID] = 'Cheklist'"));
        return file;
    }

    // Another household's return of the same name in the destination: its
    // header names it.
    QString OtherHouseholdsImage(const QString &first, const QString &last)
    {
        ClientHeaderRecord header;
        header.FirstName = first;
        header.LastName = last;
        const QString image = destination.filePath(QStringLiteral("pl000001.d1i"));
        WriteFile(image, header.ToBytes() + QByteArray("packed data of that household"));
        return image;
    }

    // The return dialog with the destination chosen; its OK pressed by a
    // click, the comments continued.
    void ReturnThroughOk()
    {
        frmSendTaxData dialog;
        ASSERT_TRUE(dialog.SetDestination(destination.path()));
        ASSERT_TRUE(dialog.cmdOK->isEnabled());
        WhenOpen<frmComments>([](frmComments &comments) { comments.cmdContinue->click(); });
        dialog.show();
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    }

    // The return made by a click on its OK (the comments handled by a
    // WhenOpen of the test's), told as transferred.
    void ReturnMade()
    {
        DialogScript script;
        script.answer(vbOK);
        frmSendTaxData dialog;
        ASSERT_TRUE(dialog.SetDestination(destination.path()));
        dialog.show();
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(script.shown().at(0).text.startsWith(QStringLiteral("The selected files have been successfully transferred!")));
    }

    static QString HeaderNames(const QString &image)
    {
        const ClientHeaderRecord header = ClientHeaderRecord::FromBytes(Bytes(image));
        return header.FirstName + QLatin1Char(' ') + header.LastName;
    }

    QTemporaryDir destination;
    StandInMainWindow tabs;
};

// Every household's first file is pl000001, so a shared folder may hold
// another household's return of that name: it goes only when the client
// says so, No (the default) keeping both and saying where nothing was
// written; the client's own earlier return is asked about too.
TEST_F(ReturnToAccountantTest, AnImageAlreadyInTheFolderIsReplacedOnlyWhenTheClientSaysSo)
{
    ReadyClient("Ann", "Lee", "123-45-6789");
    const QString image = OtherHouseholdsImage("Wei", "Chen");
    const QByteArray chens = Bytes(image);
    const QString folderShown = QDir::toNativeSeparators(QFileInfo(image).absolutePath());
    const auto question = [&](const QString &owner) {
        return QStringLiteral("The folder ") + folderShown + QStringLiteral(" already holds a returned file pl000001.d1i of ") +
               owner + QStringLiteral(".\n\nDo you want to replace it with the file of Ann Lee?");
    };
    {
        DialogScript script;
        script.answer(vbNo).answer(vbOK);
        ReturnThroughOk();
        ASSERT_EQ(script.shown().size(), 2);
        EXPECT_EQ(script.shown().at(0).text, question(QStringLiteral("Wei Chen")));
        EXPECT_EQ(script.shown().at(0).defaultButton, 2);
        EXPECT_EQ(script.shown().at(1).text,
                  QStringLiteral("These files were not returned:\n\npl000001.pl1: the file pl000001.d1i of Wei Chen "
                                 "already in ") +
                      folderShown + QStringLiteral(" was kept, and nothing was written there"));
        EXPECT_EQ(script.shown().at(1).icon, vbExclamation);
    }
    EXPECT_EQ(Bytes(image), chens);
    EXPECT_TRUE(QFile::exists(Data(QStringLiteral("pl000001.pl1"))));

    {
        DialogScript script;
        script.answer(vbYes).answer(vbOK);
        ReturnThroughOk();
        ASSERT_EQ(script.shown().size(), 2);
        EXPECT_EQ(script.shown().at(0).text, question(QStringLiteral("Wei Chen")));
        EXPECT_TRUE(script.shown().at(1).text.startsWith(
            QStringLiteral("The selected files have been successfully transferred!")));
    }
    EXPECT_EQ(HeaderNames(image), QStringLiteral("Ann Lee"));

    // The client's own return of that name is asked about as well.
    const QByteArray own = Bytes(image);
    {
        DialogScript script;
        script.answer(vbNo).answer(vbOK);
        ReturnThroughOk();
        ASSERT_EQ(script.shown().size(), 2);
        EXPECT_EQ(script.shown().at(0).text, question(QStringLiteral("Ann Lee")));
    }
    EXPECT_EQ(Bytes(image), own);

    // A file there that names nobody is asked about as such.
    WriteFile(image, QByteArray("x"));
    ScriptedSteps steps;
    steps.replace = false;
    const ReturnToAccountant::Outcome outcome =
        ReturnToAccountant::ReturnFiles({Data(QStringLiteral("pl000001.pl1"))}, destination.path(), steps);
    EXPECT_EQ(steps.asked, (QStringList{"comments", "replace pl000001.d1i of "}));
    EXPECT_TRUE(outcome.Written.isEmpty());
    EXPECT_EQ(Bytes(image), QByteArray("x"));
    EXPECT_EQ(ReturnToAccountant::ReplaceQuestion(image, QString(), QStringLiteral("Ann Lee")),
              QStringLiteral("The folder ") + folderShown +
                  QStringLiteral(" already holds a returned file pl000001.d1i that names no client.\n\nDo you want "
                                 "to replace it with the file of Ann Lee?"));
}

// The same under an X display, as a client meets it: a click on OK, the
// question on screen answered by keys typed after it showed (Enter takes
// the default No; Y replaces), the closing message by Enter.
TEST_F(ReturnToAccountantTest, TheReplaceQuestionIsAnsweredByKeysTypedAfterItShowed)
{
    if (!RealBoxes::OnX11())
        GTEST_SKIP() << "keys through the X server only under X";
    ReadyClient("Ann", "Lee", "123-45-6789");
    const QString image = OtherHouseholdsImage("Wei", "Chen");
    const QByteArray chens = Bytes(image);
    const std::pair<X11Keys::KeySym, QString> answers[] = {{X11Keys::Return, QStringLiteral("Wei Chen")},
                                                           {X11Keys::KeySym('y'), QStringLiteral("Ann Lee")}};
    for (const auto &[key, after] : answers) {
        SCOPED_TRACE(after.toStdString());
        int boxes = 0;
        RealBoxes::OnScreen onScreen([&boxes, key = key](QMessageBox &box) {
            if (boxes == 0)
                box.grab().save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("return-replace-question"), &box));
            X11Keys::Press(boxes++ == 0 ? key : X11Keys::Return);
        });
        ReturnThroughOk();
        ASSERT_EQ(onScreen.texts().size(), 2) << onScreen.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(onScreen.texts().at(0).contains(QStringLiteral("pl000001.d1i of Wei Chen")));
        EXPECT_EQ(HeaderNames(image), after);
        if (key == X11Keys::Return) {
            EXPECT_EQ(Bytes(image), chens);
            EXPECT_TRUE(onScreen.texts().at(1).startsWith(QStringLiteral("These files were not returned:")));
        } else {
            EXPECT_TRUE(onScreen.texts().at(1).startsWith(
                QStringLiteral("The selected files have been successfully transferred!")));
        }
    }
}

TEST_F(ReturnToAccountantTest, WritesImagesAndListsWhatWasNotReturned)
{
    const QString ann = NewClient("Ann", "Lee", "123-45-6789");
    const QString bo = NewClient("Bo", "Kim", "");
    const QList<ReturnToAccountant::ClientRow> rows = ReturnToAccountant::ListClients(folder.databasePath());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).Text, QStringLiteral("Lee, Ann\tpl000001.pl1"));
    EXPECT_EQ(rows.at(1).Text, QStringLiteral("Kim, Bo\tpl000002.pl1"));

    // Ann's Personal and Retirement categories in use and partly complete
    // (Miscellaneous starts in use with nothing entered),
    // Employment complete, a checklist item open.
    Execute(ann, QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y', [Completion] = 1 WHERE [Category #] IN (0, 5) "
                                "AND [Panel #] = -1"));
    Execute(ann, QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y', [Completion] = 2 WHERE [Category #] = 1 AND "
                                "[Panel #] = -1"));
    Execute(ann, QStringLiteral("UPDATE [Questions] SET [Display Code] = 1, [Answer] = Null WHERE [TextFormID] = "
                                "'Cheklist'"));
    Execute(bo, QStringLiteral("UPDATE [Panel Status] SET [Completion] = 2 WHERE [Panel #] = -1"));
    ScriptedSteps steps;
    const QString target = destination.path() + QLatin1Char('/');
    ReturnToAccountant::Outcome outcome = ReturnToAccountant::ReturnFiles({ann, bo}, target, steps);
    EXPECT_EQ(steps.asked,
              (QStringList{"incomplete Ann Lee: Personal,Retirement,Miscellaneous", "checklist", "comments", "ssn"}));
    EXPECT_EQ(outcome.Written, QStringList{target + QStringLiteral("pl000001.d1i")});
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
        EXPECT_EQ(script.shown().at(0).text,
                  QStringLiteral("These files were not returned:\n\npl000002.pl1: it has no Social Security Number\n\n"
                                 "Written to ") +
                      QDir::toNativeSeparators(destination.path()) + QStringLiteral(":\npl000001.d1i"));
        EXPECT_EQ(script.shown().at(0).icon, vbExclamation);
    }

    // Declining the incomplete return writes nothing; a number given now is kept.
    steps = ScriptedSteps();
    steps.returnIncomplete = false;
    steps.ssn = QStringLiteral("987-65-4321");
    outcome = ReturnToAccountant::ReturnFiles({ann, bo}, target, steps);
    EXPECT_EQ(outcome.Written, QStringList{target + QStringLiteral("pl000002.d1i")});
    EXPECT_EQ(outcome.Skipped.at(0).Reason, QStringLiteral("it is not complete"));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("pl000002.d1i")));
    {
        DialogScript script;
        script.answer(vbOK);
        outcome.Skipped.clear();
        ReturnToAccountant::ReportOutcome(outcome);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("The selected files have been successfully transferred!\n\n"
                                                             "Written to ") +
                                                 QDir::toNativeSeparators(destination.path()) +
                                                 QStringLiteral(":\npl000002.d1i"));
        // Everything returned: the news is information, not a warning.
        EXPECT_EQ(script.shown().at(0).icon, vbInformation);
    }

    // The question names the categories that are not complete.
    ASSERT_TRUE(cd->FileOpen(ann, true));
    {
        DialogScript script;
        script.answer(vbNo);
        EXPECT_FALSE(ReturnToAccountant::Steps().ReturnIncomplete(*cd, {"Personal", "Retirement"}));
        EXPECT_EQ(script.shown().at(0).text,
                  QStringLiteral("Pelory file (Ann Lee) is not complete.\n\nThese categories are not complete: Personal, "
                                 "Retirement.\n\nDo you still want to return this file to your accountant?"));
        EXPECT_EQ(script.shown().at(0).defaultButton, 2);
    }
    cd->FileClose(true);
}

// Files under client database names that are no client's are left off the
// list without a word, and as they are.
TEST_F(ReturnToAccountantTest, TheListLeavesStrangersFilesOutQuietlyAndUntouched)
{
    NewClient("Ann", "Lee", "123-45-6789");
    const QStringList strangers{"pl000007.pl1", "pl000008.pl1", "pl000009.pl1"};
    const QList<QByteArray> before = WriteStrangers(strangers);
    const QStringList files = QDir(folder.databasePath()).entryList(QDir::Files);

    DialogScript script;
    const QList<ReturnToAccountant::ClientRow> rows = ReturnToAccountant::ListClients(folder.databasePath());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).Text, QStringLiteral("Lee, Ann\tpl000001.pl1"));
    EXPECT_EQ(script.shown().size(), 0) << script.shown().value(0).text.toStdString();
    for (int i = 0; i < strangers.size(); ++i)
        EXPECT_EQ(Bytes(Data(strangers.at(i))), before.at(i)) << strangers.at(i).toStdString();
    EXPECT_EQ(QDir(folder.databasePath()).entryList(QDir::Files), files);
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

// A comment typed for the accountant is not thrown away by one key: Esc
// after typing asks, and No (Enter, the default) keeps the comment and the
// keys typed next; Continue stores it and the file is returned with it.
TEST_F(ReturnToAccountantTest, EscInTheCommentsAsksAndNoReturnsTheComment)
{
    const QString ann = ReadyClient("Ann", "Lee", "123-45-6789");
    const QString comment = QStringLiteral("Please phone me Monday about the duplex");
    QStringList asked;
    WhenOpen<frmComments>([&](frmComments &comments) {
        EXPECT_TRUE(X11Keys::WaitForKeyboard(&comments));
        comments.txtComments->setFocus();
        ClientKeys::Type(comment);
        {
            RealBoxes::OnScreen no([](QMessageBox &box) {
                if (!RealBoxes::OnX11() || !X11Keys::Press(X11Keys::Return))
                    QTest::keyClick(&box, Qt::Key_Return);
            });
            RealBoxes::FromEventLoop([&] { DiscardQuestion::Escape(comments); });
            asked = no.texts();
        }
        ClientKeys::Type(QStringLiteral("."));
        QTest::mouseClick(comments.cmdContinue, Qt::LeftButton);
    });
    ReturnMade();
    EXPECT_EQ(asked, QStringList{QStringLiteral("Discard the changes to Client Comments?")});
    ASSERT_TRUE(cd->FileOpen(ann, true));
    auto rs = cd->CurrentDatabase().OpenRecordset(
        QStringLiteral("SELECT [Notes] FROM [Notes] WHERE [Category #] = 0 AND [Panel #] = 0 AND [Detail #] = -1"),
        dbOpenSnapshot);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->value(0).toString(), comment + QLatin1Char('.'));
    rs->Close();
    cd->FileClose(false);
}

// The comments typed are not wiped by one click: Delete asks as a note's
// Delete does, No (its letter) keeps every line and the keys typed next go
// on at the end; Delete again and Yes (Enter) empties them, and the file is
// returned without comments.
TEST_F(ReturnToAccountantTest, DeleteInTheCommentsAsksAndNoKeepsEveryLine)
{
    const QString ann = ReadyClient("Ann", "Lee", "123-45-6789");
    QString lines;
    for (int line = 1; line <= 60; ++line)
        lines += QString::number(line % 10) + QLatin1Char('\r');
    QStringList asked;
    QString kept;
    WhenOpen<frmComments>([&](frmComments &comments) {
        EXPECT_TRUE(X11Keys::WaitForKeyboard(&comments));
        comments.txtComments->setFocus();
        if (!RealBoxes::OnX11() || !TypeThroughX11(lines))
            for (const QChar c : lines)
                c == QLatin1Char('\r') ? QTest::keyClick(comments.txtComments, Qt::Key_Return)
                                       : QTest::keyClicks(comments.txtComments, QString(c));
        const auto answer = [&](Qt::Key key, X11Keys::KeySym sym) {
            RealBoxes::OnScreen box([key, sym](QMessageBox &shown) {
                if (!RealBoxes::OnX11() || !X11Keys::Press(sym))
                    QTest::keyClick(&shown, key);
            });
            RealBoxes::FromEventLoop([&] { QTest::mouseClick(comments.cmdDelete, Qt::LeftButton); });
            asked << box.texts();
        };
        answer(Qt::Key_N, X11Keys::KeySym('n'));
        ClientKeys::Type(QStringLiteral("x"));
        kept = comments.txtComments->toPlainText();
        answer(Qt::Key_Return, X11Keys::Return);
        EXPECT_EQ(comments.txtComments->toPlainText(), QString());
        QTest::mouseClick(comments.cmdContinue, Qt::LeftButton);
    });
    ReturnMade();
    EXPECT_EQ(asked, QStringList(2, QStringLiteral("Are you sure you want to delete your comments?")));
    EXPECT_EQ(kept, QString(lines).replace(QLatin1Char('\r'), QLatin1Char('\n')) + QLatin1Char('x'));
    ASSERT_TRUE(cd->FileOpen(ann, true));
    auto rs = cd->CurrentDatabase().OpenRecordset(
        QStringLiteral("SELECT [Notes] FROM [Notes] WHERE [Category #] = 0 AND [Panel #] = 0 AND [Detail #] = -1"),
        dbOpenSnapshot);
    EXPECT_TRUE(rs->Eof());
    rs->Close();
    cd->FileClose(false);
}

struct CommentsStep {
    const char *name;
    const char *note;                              // the client's comments stored before, if any
    std::function<void(frmComments &)> onFullDisk; // typed and pressed as the disk is full (none: full before OK)
    std::function<void(frmComments &)> onFreedDisk;
    const char *procedure;                         // the failure's
    QString storedNote;                            // the comments returned with the file
    bool asks = false;                             // each press asks first (answered Yes)
};

// Each store of the return's Client Comments on a full data disk (for its
// opening, one that still overwrites a file's bytes in place, so that the
// file itself opens): told once in the save's
// words, nothing thrown out of the return's OK, the window with its typing
// kept (the return window itself when the comments cannot even be opened,
// the file closed as it was); once space is freed the same button returns
// the file with its comments.
TEST_F(ReturnToAccountantTest, AFullDiskInTheCommentsIsToldOnceAndTheReturnMadeOnceSpaceIsFreed)
{
    const CommentsStep steps[] = {
        {"Client Comments' opening", nullptr, {}, [](frmComments &comments) {
             QTest::keyClicks(comments.txtComments, QStringLiteral("Call me"));
             QTest::mouseClick(comments.cmdContinue, Qt::LeftButton);
         }, "cmdOK_Click", QStringLiteral("Call me")},
        {"its Delete", "Call me", [](frmComments &comments) {
             QTest::mouseClick(comments.cmdDelete, Qt::LeftButton);
             EXPECT_EQ(comments.txtComments->toPlainText(), QStringLiteral("Call me"));
         }, [](frmComments &comments) {
             QTest::mouseClick(comments.cmdDelete, Qt::LeftButton);
             EXPECT_EQ(comments.txtComments->toPlainText(), QString());
             QTest::mouseClick(comments.cmdContinue, Qt::LeftButton);
         }, "cmdDelete_Click", QString(), true},
        {"its Continue", nullptr, [](frmComments &comments) {
             QTest::keyClicks(comments.txtComments, QStringLiteral("Phone me Monday"));
             QTest::mouseClick(comments.cmdContinue, Qt::LeftButton);
             EXPECT_EQ(comments.txtComments->toPlainText(), QStringLiteral("Phone me Monday"));
         }, [](frmComments &comments) { QTest::mouseClick(comments.cmdContinue, Qt::LeftButton); },
         "cmdContinue_Click", QStringLiteral("Phone me Monday")},
    };
    for (const CommentsStep &step : steps) {
        SCOPED_TRACE(step.name);
        const QString file = ReadyClient("Ann", "Lee", "123-45-6789");
        const QString data = QFileInfo(file).absolutePath();
        if (step.note)
            Execute(file, QStringLiteral("INSERT INTO [Notes] ([Category #], [Panel #], [Primary Repeater #], [Detail #], "
                                         "[Secondary Repeater #], [Caption], [Notes]) VALUES (0, 0, -1, -1, -1, "
                                         "'Client Comments', '") +
                              QLatin1String(step.note) + QStringLiteral("')"));
        const QByteArray bytes = Bytes(file);
        const QString image = destination.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".d1i"));
        QFile::remove(image);
        std::optional<FullDisk::Full> full;
        DialogScript script;
        for (int box = 0; box < 2; ++box) {
            if (step.asks)
                script.answer(vbYes);
            script.answer(vbOK);
        }
        frmSendTaxData dialog;
        ASSERT_TRUE(dialog.SetDestination(destination.path()));
        dialog.show();
        bool shown = false;
        WhenOpen<frmComments>([&](frmComments &comments) {
            shown = true;
            if (step.onFullDisk) {
                full.emplace(data);
                step.onFullDisk(comments);
                EXPECT_TRUE(comments.isVisible());
                full.reset();
            }
            step.onFreedDisk(comments);
        });
        try {
            if (!step.onFullDisk) {
                full.emplace(data, true);
                QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
                full.reset();
                // The file closed as it was, the return window shown again.
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_TRUE(cd->FileName().isEmpty());
                EXPECT_EQ(Bytes(file), bytes);
                EXPECT_FALSE(QFile::exists(image));
            }
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        } catch (const VbError &error) {
            ADD_FAILURE() << "thrown out of the return: " << error.description().toStdString();
        }
        EXPECT_TRUE(shown);
        QStringList told;
        for (const DialogRecord &box : script.shown())
            if (!step.asks || box.text != QLatin1String("Are you sure you want to delete your comments?"))
                told << box.text;
        EXPECT_EQ(script.shown().size() - told.size(), step.asks ? 2 : 0);
        ASSERT_EQ(told.size(), 2) << told.value(0).toStdString();
        EXPECT_EQ(told.at(0), FullDisk::SaveFailure(file) + QStringLiteral("\nProcedure: \t") + QLatin1String(step.procedure));
        EXPECT_TRUE(told.at(1).startsWith(QStringLiteral("The selected files have been successfully transferred!")))
            << told.at(1).toStdString();
        EXPECT_TRUE(QFile::exists(image));
        ASSERT_TRUE(cd->FileOpen(file, true));
        auto rs = cd->CurrentDatabase().OpenRecordset(
            QStringLiteral("SELECT [Notes] FROM [Notes] WHERE [Category #] = 0 AND [Panel #] = 0 AND [Detail #] = -1"),
            dbOpenSnapshot);
        EXPECT_EQ(rs->Eof() ? QString() : rs->value(0).toString(), step.storedNote);
        rs->Close();
        cd->FileClose(false);
        QFile::remove(file);
    }
}

// "Your checklist is incomplete" only for an item the checklist shows:
// items of categories not in use, which it never lists, do not count. With
// every item it lists answered in it, by the keys of their answers, the
// return goes on without the checklist; one of them unanswered brings it.
TEST_F(ReturnToAccountantTest, TheChecklistIsIncompleteOnlyForAnItemItShows)
{
    const QString ann = ReadyClient("Ann", "Lee", "123-45-6789");
    Execute(ann, QStringLiteral("UPDATE [Questions] SET [Display Code] = 1, [Answer] = Null WHERE [TextFormID] = 'Cheklist'"));
    // Personal and Employment in use.
    for (int category = 2; category < 9; ++category)
        tabs.tabStates[category] = 1;
    const QString target = destination.path() + QLatin1Char('/');
    ScriptedSteps steps;
    ReturnToAccountant::ReturnFiles({ann}, target, steps);
    EXPECT_EQ(steps.asked, (QStringList{"checklist", "comments"}));

    ASSERT_TRUE(cd->FileOpen(ann, true));
    int listed = 0;
    OnNextModal([&listed](QWidget *modal) {
        auto *checklist = qobject_cast<frmChecklist *>(modal);
        ASSERT_NE(checklist, nullptr);
        QApplication::setActiveWindow(checklist);
        for (QComboBox *answer : checklist->cmbCheckList) {
            answer->setFocus();
            QTest::keyClicks(answer, QStringLiteral("N")); // Not sending
            listed += answer->currentIndex() == 3;
        }
        QTest::mouseClick(checklist->cmdOK, Qt::LeftButton);
    });
    frmChecklist checklist;
    checklist.Display();
    cd->FileClose(true);
    EXPECT_GT(listed, 0);
    steps = ScriptedSteps();
    ReturnToAccountant::ReturnFiles({ann}, target, steps);
    EXPECT_EQ(steps.asked, (QStringList{"comments", "replace pl000001.d1i of Ann Lee"}));
    // Items of the categories not in use are still unanswered.
    ASSERT_TRUE(cd->FileOpen(ann, true));
    auto open = cd->CurrentDatabase().OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM [Questions] WHERE [TextFormID] = 'Cheklist' AND isnull([Answer])"),
        dbOpenSnapshot);
    EXPECT_GT(open->value(0).toLong(), 0);
    open->Close();
    cd->FileClose(false);

    // One item it shows unanswered again brings the checklist.
    Execute(ann, QStringLiteral("UPDATE [Questions] SET [Answer] = Null WHERE [AnswerControlID] = 'I3_999.100'"));
    steps = ScriptedSteps();
    ReturnToAccountant::ReturnFiles({ann}, target, steps);
    EXPECT_TRUE(steps.asked.contains(QStringLiteral("checklist")));
}

TEST_F(ReturnToAccountantTest, DestinationRefusesTheDataFolder)
{
    NewClient("Ann", "Lee", "123-45-6789");
    frmSendTaxData dialog;
    ASSERT_EQ(dialog.ProjList->topLevelItemCount(), 1);
    EXPECT_TRUE(dialog.ProjList->topLevelItem(0)->isSelected());
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    DialogScript script;
    script.answer(vbOK);
    EXPECT_FALSE(dialog.SetDestination(folder.databasePath()));
    // Named as it is on disk.
    const QString data = QDir(folder.databasePath()).absolutePath() + QLatin1Char('/');
    ASSERT_TRUE(QFileInfo(data).isDir());
    EXPECT_EQ(script.shown().at(0).text,
              QLatin1Char('\'') + data + QStringLiteral("' is a reserved directory.  You cannot copy to this directory."));
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    EXPECT_TRUE(dialog.SetDestination(destination.path()));
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
}

// Enter after Browse has chosen the folder presses OK, not Browse again.
TEST_F(ReturnToAccountantTest, EnterAfterBrowsePressesOk)
{
    NewClient("Ann", "Lee", "123-45-6789");
    frmSendTaxData dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    int okPressed = 0;
    QObject::connect(dialog.cmdOK, &QPushButton::pressed, [&] { ++okPressed; });
    // OK hides the dialog at once: the returning itself is another test's.
    QObject::connect(dialog.cmdOK, &QPushButton::pressed, &dialog, [&] { dialog.cmdOK->setEnabled(false); });
    {
        DialogScript script;
        script.answerFile(destination.path());
        QTest::mouseClick(dialog.cmdBrowse, Qt::LeftButton);
        EXPECT_EQ(script.pending(), 0);
    }
    ASSERT_EQ(dialog.Dir1->text(), QDir(destination.path()).absolutePath() + QLatin1Char('/'));
    ASSERT_EQ(QApplication::focusWidget(), dialog.cmdBrowse);
    DialogScript none;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(okPressed, 1);
    EXPECT_TRUE(none.shown().isEmpty()) << "Browse was pressed again";
}

// The list's captions stand over their columns; the destination box, chosen
// with Browse, is passed over by Tab and shown as not for typing.
TEST_F(ReturnToAccountantTest, ColumnsHaveTheirCaptionsAndTheFolderIsChosenNotTyped)
{
    NewClient("Ann", "Lee", "123-45-6789");
    NewClient("Bo", "Kim", "123-45-0000");
    frmSendTaxData dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTreeWidget *list = dialog.ProjList;
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Name"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("File Name"));
    ASSERT_TRUE(list->header()->isVisible());
    for (int column = 0; column < 2; ++column) {
        const QRect cell = list->visualRect(list->model()->index(1, column));
        EXPECT_EQ(list->header()->sectionViewportPosition(column), cell.left()) << column;
        EXPECT_EQ(list->header()->sectionSize(column), cell.width()) << column;
    }
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("Kim, Bo"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("pl000002.pl1"));
    EXPECT_GE(list->columnWidth(0), list->fontMetrics().horizontalAdvance(QStringLiteral("Lee, Ann")));

    // Clicks select the rows; Tab from the list goes past the folder box.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(1)).center());
    EXPECT_TRUE(list->topLevelItem(1)->isSelected());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.cmdBrowse);
    // The folder shows as the window's text, not as a box to type into.
    EXPECT_EQ(dialog.Dir1->palette().color(QPalette::Base), dialog.Dir1->palette().color(QPalette::Window));
    EXPECT_FALSE(dialog.Dir1->hasFrame());
    QTest::keyClicks(dialog.Dir1, QStringLiteral("/tmp"));
    EXPECT_TRUE(dialog.Dir1->text().isEmpty());
    EXPECT_TRUE(dialog.SetDestination(destination.path()));
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        Settle(&dialog);
        dialog.grab().save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("return-to-accountant"), &dialog));
        EXPECT_EQ(LayoutFaults(&dialog), QStringList());
    }
}

} // namespace

namespace {

// The number window judges its box by the gate, as every window does: an
// incomplete number is refused as OK is pressed, the window staying with
// the focus in the box; Esc then gives the entry up, the window still open;
// a whole number is taken.
TEST(SsnSendTest, AnIncompleteNumberIsRefusedAndEscGivesItUp)
{
    SSNSend dialog(QStringLiteral("Ann Lee"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.sitxSSNEntry->setFocus();
    const auto focus = [&dialog] { return QApplication::focusWidget() ? QApplication::focusWidget() : &dialog; };
    QTest::keyClicks(focus(), QStringLiteral("12345"));
    DialogScript script;
    EXPECT_EQ(BoxesShownBy(script, 1, [&] { QTest::keyClick(focus(), Qt::Key_Return); }),
              QStringList{"Please enter all digits in this field."});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.sitxSSNEntry->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(focus(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.sitxSSNEntry->Text(), QString());
    QTest::keyClicks(focus(), QStringLiteral("123456789"));
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Number, QStringLiteral("123-45-6789"));
}

} // namespace
