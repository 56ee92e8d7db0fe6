// Batch runs as the firm's script meets them: a list of good and bad
// entries, a full disk under the temporary folder or under the clients'
// folder, and a run told to stop. Whatever happens, the run ends by itself,
// says what it could not do, and leaves the inputs as they were.

#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/CompressionLibrary.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/interchange/RecallOutput.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/files/ReplacingFile.h"
#include "platform/gdi/PdfDestination.h"
#include "tests/Categories/shell/ProgramFixture.h"
#include "tests/PLGlobal/clientdata/LockHolder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/XvfbRun.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtCore/qtestsupport_core.h>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class BatchRunTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(In(QString())));
        ASSERT_TRUE(QDir().mkpath(Temp()));
    }

    QString In(const QString &name) const
    {
        return QDir(path(QStringLiteral("in"))).absolutePath() + (name.isEmpty() ? QString() : QLatin1Char('/') + name);
    }
    QString Temp() const { return path(QStringLiteral("tmp")); }

    // Twenty good clients, client01.pl1 to client20.pl1, in the list run.rsp:
    // long enough a run to be stopped in its middle.
    void ListOfTwenty()
    {
        QByteArray list;
        for (int i = 1; i <= 20; ++i) {
            const QString name = QStringLiteral("client%1.pl1").arg(i, 2, 10, QLatin1Char('0'));
            ClientFile(QStringLiteral("in/") + name);
            list += name.toUtf8() + "\n";
        }
        Write(In(QStringLiteral("run.rsp")), list);
    }

    // The good clients, and one of each kind of bad entry, listed by their
    // names relative to the list, some padded with blanks.
    void MakeInputs()
    {
        for (const QString &name : Good)
            ClientFile(QStringLiteral("in/") + name);
        ClientFile(QStringLiteral("in/locked.pl1"));
        Write(In(QStringLiteral("broken.pl1")), QByteArray("\x9c\x01 not a client file at all, only bytes"));
        ASSERT_TRUE(QDir().mkpath(In(QStringLiteral("folder.pl1"))));
        Write(In(QStringLiteral("run.rsp")), QStringLiteral("smith.pl1\r\n  van der Berg.pl1 \r\nM\u00FCller.pl1\r\n"
                                                            "gone.pl1\r\nlocked.pl1\r\nbroken.pl1\r\nfolder.pl1\r\n")
                                                 .toUtf8());
    }

    // Every file below the clients' folder with a digest of its bytes.
    QMap<QString, QString> Files() const
    {
        QMap<QString, QString> files;
        QDirIterator it(In(QString()), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            files.insert(file.mid(In(QString()).size() + 1),
                         QString::fromLatin1(QCryptographicHash::hash(Bytes(file), QCryptographicHash::Sha1).toHex()));
        }
        return files;
    }
    static QString Digest(const QByteArray &bytes)
    {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    }

    // Everything below the temporary folder, the run's own folder included
    // (but for the runtime folder Qt makes there).
    QStringList TempFiles() const
    {
        QStringList names;
        QDirIterator it(Temp(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = it.next().mid(Temp().size() + 1);
            if (!name.startsWith(QStringLiteral("runtime-")))
                names << name;
        }
        return names;
    }

    // The program's environment, with a temporary folder of the test's own;
    // with full, writes to files below that folder fail as on a full disk.
    QProcessEnvironment BatchEnvironment(const QString &full = QString()) const
    {
        QProcessEnvironment env = Environment();
        env.insert(QStringLiteral("TMPDIR"), Temp());
        // One print-out gives the same bytes in every run: Qt writes a PDF's
        // fonts in the order of a hash seeded per process.
        env.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
        if (!full.isEmpty()) {
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FULL_DISK_PRELOAD));
            env.insert(QStringLiteral("PELORY_FULL_FOLDER"), full);
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
        }
        return env;
    }

    // The program's environment with the clients' folder one the run may
    // not write (also for root).
    QProcessEnvironment ReadOnlyEnvironment() const
    {
        QProcessEnvironment env = BatchEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(READ_ONLY_FOLDER_PRELOAD));
        env.insert(QStringLiteral("PELORY_READONLY_FOLDER"), In(QString()));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
        return env;
    }

    static QString Output(const QString &name, const QString &mode)
    {
        return QFileInfo(name).completeBaseName() + (mode == QLatin1String("/print") ? QStringLiteral(".pdf")
                                                                                     : QStringLiteral(".t1i"));
    }

    void ExpectBadEntriesNamed(const QString &errors) const
    {
        EXPECT_TRUE(errors.contains(QStringLiteral("Pelory: The file '") + In(QStringLiteral("gone.pl1")) +
                                    QStringLiteral("' was not found and was skipped.")))
            << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("Pelory: The file LOCKED.PL1 has already been opened by another user.")))
            << errors.toStdString();
        for (const QString &name : {QStringLiteral("locked.pl1"), QStringLiteral("broken.pl1")})
            EXPECT_TRUE(errors.contains(QStringLiteral("Pelory: The file '") + In(name) +
                                        QStringLiteral("' could not be opened and was skipped.")))
                << name.toStdString() << "\n"
                << errors.toStdString();
        // A folder is named as one, with no error of opening it.
        EXPECT_TRUE(errors.contains(QStringLiteral("Pelory: The file '") + In(QStringLiteral("folder.pl1")) +
                                    QStringLiteral("' is a folder and was skipped.\n")))
            << errors.toStdString();
        EXPECT_FALSE(errors.contains(QStringLiteral("FOLDER.PL1"))) << errors.toStdString();
    }

    // A client file of the household whose taxpayer is first last, as
    // File > New made it.
    void Household(const QString &name, const QString &first, const QString &last)
    {
        const QString file = ClientFile(name);
        ClosedFileMark::SetFileMark(file, false);
        {
            auto db = DBEngine::Default().Workspaces(0).OpenDatabase(file, true, false);
            db->Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name], [Group ID], [First Name], [Last Name]) "
                                       "VALUES ('Taxpayer', 1, ?, ?)"),
                        {Variant(first), Variant(last)});
            db->Execute(QStringLiteral("UPDATE [Options] SET [File Date Time] = '12/01/01'"));
            db->Close();
        }
        ClosedFileMark::SetFileMark(file, true);
    }

    // The data image a household returned: its header and its taxpayer row.
    void ReturnedImage(const QString &name, const QString &first, const QString &last)
    {
        ClientHeaderRecord header;
        header.FirstName = first;
        header.LastName = last;
        PackedImage(name, (QStringLiteral("/T Form 101\r\n/R Taxpayer\t1\t") + first + QLatin1Char('\t') + last +
                           QStringLiteral("\r\n"))
                              .toUtf8(),
                    header);
    }

    // A data image of the text.
    void PackedImage(const QString &name, const QByteArray &imageText, const ClientHeaderRecord &header = {})
    {
        const QString text = path(QStringLiteral("image.txt"));
        Write(text, imageText);
        LibraryState::SetGlobalParameters(QStringLiteral(PELORY_PROGRAM_FOLDER "/"), QStringLiteral("Pelory"), false,
                                          false);
        QString failure;
        ASSERT_EQ(CompressionLibrary::ImplodeImage(text, path(name), header, failure), 0) << failure.toStdString();
        QFile::remove(text);
    }

    // An output's bytes, but for what differs between any two runs (a PDF
    // file's time of making and its document identity).
    static QByteArray Stable(const QByteArray &bytes)
    {
        static const QRegularExpression varying(QStringLiteral("/CreationDate \\(D:[^)]*\\)|/ID \\[[^]]*\\]"));
        return QString::fromLatin1(bytes).replace(varying, QString()).toLatin1();
    }

    const QStringList Good{QStringLiteral("smith.pl1"), QStringLiteral("van der Berg.pl1"),
                           QStringLiteral("M\u00FCller.pl1")};
    const QStringList Modes{QStringLiteral("/process"), QStringLiteral("/print")};
};

TEST_F(BatchRunTest, EachGoodEntryIsDoneAndEachBadOneNamed)
{
    MakeInputs();
    LockHolder lock(In(QStringLiteral("locked.pl1")));
    for (const QString &mode : Modes) {
        Write(In(Output(QStringLiteral("smith.pl1"), mode)), "older");
        const QMap<QString, QString> before = Files();
        const Result result = Run({mode, In(QStringLiteral("run.rsp"))}, BatchEnvironment());
        EXPECT_EQ(result.exitCode, 1) << mode.toStdString();
        ExpectBadEntriesNamed(result.errors);
        QMap<QString, QString> after = Files();
        for (const QString &name : Good) {
            const QString output = after.take(Output(name, mode));
            EXPECT_FALSE(output.isEmpty()) << name.toStdString() << " " << mode.toStdString();
            EXPECT_FALSE(Bytes(In(Output(name, mode))).isEmpty());
            EXPECT_NE(output, Digest("older"));
            after.remove(QFileInfo(name).completeBaseName() + QStringLiteral(".sta")); // a status record, when one is due
        }
        after.insert(Output(QStringLiteral("smith.pl1"), mode), Digest("older"));
        EXPECT_EQ(after, before) << mode.toStdString(); // inputs as they were, nothing else written
        EXPECT_EQ(TempFiles(), QStringList()) << mode.toStdString();
        for (const QString &name : QDir(In(QString())).entryList({QStringLiteral("*.t1i"), QStringLiteral("*.pdf"),
                                                                   QStringLiteral("*.sta")}))
            QFile::remove(In(name));
    }
}

// An entry of which anything cannot be imported is named with what could
// not be imported and why, gives no output, and ends the run 1: an image
// with one W-2 amount the client file cannot keep as written (nothing of it
// is imported), an image with a state payment below zero, a recall file
// with such amounts (each box named with its value). The entries after it
// are done.
TEST_F(BatchRunTest, AnEntryNotImportedWholeIsNamedAndGivesNoOutput)
{
    PackedImage(QStringLiteral("in/w2.d1i"), "/T Form 352\r\n/R Wages\t3521\tT\tAcme Tools\t\t\t\t52000\r\n"
                                              "/R Wages\t3521\tS\tBeta Co\t\t\t\t5120.123456\r\n"
                                              "/R Wages\t3521\tS\tGamma Inc\t\t\t\t300\r\n");
    PackedImage(QStringLiteral("in/pay.d1i"), "/T State Estimated Payments\r\n/R Ohio\tOH\t1\t-5\t4/15/2001\r\n");
    QByteArray recall;
    const QStringList refused{QStringLiteral("1448.123456"), QStringLiteral("abc"), QStringLiteral("0.00001"),
                              QStringLiteral("12345678901234567"), QStringLiteral("1234,56")};
    for (int i = 0; i < refused.size(); ++i)
        recall += "\\@352\r\n\\:" + QByteArray::number(i + 1) + "\r\n\\&" + QByteArray::number(i + 1) +
                  "\r\n.31  Employer " + QByteArray::number(i + 1) + "\r\n.61  " + refused[i].toLatin1() + "\r\n";
    Write(In(QStringLiteral("wages.r1i")), recall + "\\@400\r\n\\:1\r\n\\&9\r\n.5  77\r\n\\**\r\n");
    ClientFile(QStringLiteral("in/good.pl1"));
    Write(In(QStringLiteral("run.rsp")), "w2.d1i\npay.d1i\nwages.r1i\ngood.pl1\n");
    for (const QString &mode : Modes) {
        SCOPED_TRACE(mode.toStdString());
        const QMap<QString, QString> before = Files();
        const Result result = Run({mode, In(QStringLiteral("run.rsp"))}, BatchEnvironment());
        EXPECT_EQ(result.exitCode, 1);
        const QString &errors = result.errors;
        EXPECT_TRUE(errors.contains(QStringLiteral("Pelory: An error occurred attempting to process table Form 352.\n")))
            << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("\nField: \t\tTaxable Wages\nValue: \t\t5120.123456\n")))
            << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("Pelory: The file '") + In(QStringLiteral("w2.d1i")) +
                                    QStringLiteral("' could not be opened and was skipped.\n")))
            << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("\nField: \t\tAmount - T\nValue: \t\t-5\n")))
            << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("Pelory: The file '") + In(QStringLiteral("pay.d1i")) +
                                    QStringLiteral("' could not be opened and was skipped.\n")))
            << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("Pelory: Not everything in the file '") + In(QStringLiteral("wages.r1i")) +
                                    QStringLiteral("' could be imported:\n")))
            << errors.toStdString();
        for (int i = 0; i < refused.size(); ++i)
            EXPECT_TRUE(errors.contains(QStringLiteral("\nForm 352, entity %1, box 61: '%2' ").arg(i + 1).arg(refused[i])))
                << refused[i].toStdString() << "\n"
                << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("Pelory: The file '") + In(QStringLiteral("wages.r1i")) +
                                    QStringLiteral("' was not imported whole and was skipped.\n")))
            << errors.toStdString();
        QMap<QString, QString> after = Files();
        EXPECT_FALSE(after.take(Output(QStringLiteral("good.pl1"), mode)).isEmpty());
        after.remove(QStringLiteral("good.sta"));
        EXPECT_EQ(after, before); // nothing written for a refused entry (no status record), the inputs as they were
        EXPECT_EQ(TempFiles(), QStringList());
        const auto removeOutputs = [this] {
            for (const QString &name : QDir(In(QString())).entryList({QStringLiteral("*.t1i"), QStringLiteral("*.pdf"),
                                                                       QStringLiteral("*.sta")}))
                QFile::remove(In(name));
        };
        removeOutputs();
        // Alone, likewise.
        for (const QString &entry : {QStringLiteral("w2.d1i"), QStringLiteral("pay.d1i"), QStringLiteral("wages.r1i")}) {
            EXPECT_EQ(Run({mode, In(entry)}, BatchEnvironment()).exitCode, 1) << entry.toStdString();
            EXPECT_EQ(Files(), before) << entry.toStdString();
        }
        removeOutputs();
    }
}

// A recall file with a box line the reader cannot split into box and
// value (a single blank where its other lines have two, a blank before the
// box, a tab) is not imported whole: the line is named with its form,
// entity and text, the entry gives no output, and the run ends 1.
TEST_F(BatchRunTest, ABoxLineThatCannotBeSplitIsNamedAndTheRunEndsOne)
{
    const QList<std::pair<QString, QByteArray>> files{
        {QStringLiteral("one-blank.r1i"), ".52 1250"}, {QStringLiteral("led-by-blank.r1i"), ". 52  1250"},
        {QStringLiteral("tab.r1i"), ".52\t1250"}};
    QByteArray list;
    for (const auto &[name, line] : files) {
        Write(In(name), "\\@352\r\n\\:1\r\n\\&1\r\n.31  Acme Tools\r\n" + line + "\r\n"
                        "\\@400\r\n\\:1\r\n\\&2\r\n.5  77\r\n\\**\r\n");
        list += name.toUtf8() + "\n";
    }
    Write(In(QStringLiteral("run.rsp")), list);
    const QMap<QString, QString> before = Files();
    const Result result = Run({QStringLiteral("/process"), In(QStringLiteral("run.rsp"))}, BatchEnvironment());
    EXPECT_EQ(result.exitCode, 1);
    for (const auto &[name, line] : files) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(result.errors.contains(QStringLiteral("\nForm 352, entity 1, line 5: '") + QString::fromLatin1(line) +
                                           QStringLiteral("' is no box line as the file writes one (a box, two "
                                                          "blanks and its value); nothing of entity 1 of form 352 "
                                                          "was imported.\n")))
            << result.errors.toStdString();
        EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The file '") + In(name) +
                                           QStringLiteral("' was not imported whole and was skipped.\n")))
            << result.errors.toStdString();
    }
    EXPECT_EQ(Files(), before); // no output, the inputs as they were
    EXPECT_EQ(TempFiles(), QStringList());
}

// A recall file whose section or entity line is no whole number as the
// file writes one asks "Continue procedure?": a run without a person
// answers it with its way out, No, never its default Yes: nothing of the
// file is imported or written, and the run ends 1. (The run took Yes,
// dropped the section or imported the entity as entity 0, wrote the recall
// file and ended 0.)
TEST_F(BatchRunTest, AQuestionNoPersonAnswersEndsTheRunOneWithNothingWritten)
{
    const QList<std::pair<QString, QByteArray>> files{
        {QStringLiteral("exponent.r1i"), "\\@1.71E2\r\n\\:1\r\n.31  Acme Tools\r\n"},
        {QStringLiteral("radix.r1i"), "\\@352\r\n\\:&H1\r\n.31  Acme Tools\r\n"},
        {QStringLiteral("entity-exponent.r1i"), "\\@352\r\n\\:1e3\r\n.31  Acme Tools\r\n"},
        {QStringLiteral("fraction.r1i"), "\\@171.4\r\n\\:1\r\n.31  Acme Tools\r\n"}};
    for (const auto &[name, section] : files) {
        SCOPED_TRACE(name.toStdString());
        Write(In(name), section + "\\@400\r\n\\:1\r\n\\&2\r\n.5  77\r\n\\**\r\n");
        const QMap<QString, QString> before = Files();
        const Result result = Run({QStringLiteral("/process"), In(name)}, BatchEnvironment());
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.errors.contains(QStringLiteral("\n\nContinue procedure?\n"))) << result.errors.toStdString();
        EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The file '") + In(name) +
                                           QStringLiteral("' could not be opened and was skipped.\n")))
            << result.errors.toStdString();
        EXPECT_EQ(Files(), before); // no recall file, no status record: the input as it was
        EXPECT_EQ(TempFiles(), QStringList());
        QFile::remove(In(name));
    }
}

// What a run writes never replaces what it reads: an entry whose output
// would be its own file, or another entry of the list, is named and
// skipped, and the inputs keep their bytes.
TEST_F(BatchRunTest, AnOutputNeverReplacesAnInputOfTheRun)
{
    ClientFile(QStringLiteral("in/smith.pl1"));
    ASSERT_EQ(Run({QStringLiteral("/process"), In(QStringLiteral("smith.pl1"))}, BatchEnvironment()).exitCode, 0);
    ClientFile(QStringLiteral("in/jones.pl1"));
    Write(In(QStringLiteral("pair.rsp")), "jones.pl1\nsmith.t1i\njones.t1i\n");
    QFile::copy(In(QStringLiteral("smith.t1i")), In(QStringLiteral("jones.t1i")));
    const QMap<QString, QString> inputs = Files();
    struct Case {
        QString input;
        QStringList skipped; // entry and the output it would have replaced
    };
    const QList<Case> cases{
        {In(QStringLiteral("smith.t1i")), {In(QStringLiteral("smith.t1i")), In(QStringLiteral("smith.t1i"))}},
        {In(QStringLiteral("pair.rsp")),
         {In(QStringLiteral("jones.pl1")), In(QStringLiteral("jones.t1i")), In(QStringLiteral("smith.t1i")),
          In(QStringLiteral("smith.t1i")), In(QStringLiteral("jones.t1i")), In(QStringLiteral("jones.t1i"))}},
    };
    for (const Case &c : cases) {
        const Result result = Run({QStringLiteral("/process"), c.input}, BatchEnvironment());
        EXPECT_EQ(result.exitCode, 1) << c.input.toStdString();
        for (qsizetype i = 0; i < c.skipped.size(); i += 2)
            EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The file '") + c.skipped.at(i) +
                                               QStringLiteral("' was skipped: its output '") + c.skipped.at(i + 1) +
                                               QStringLiteral("' would replace an input of this run.")))
                << result.errors.toStdString();
        EXPECT_EQ(Files(), inputs) << c.input.toStdString();
        EXPECT_EQ(TempFiles(), QStringList());
    }
}

// Two entries of one name (two client files whose names differ in letter
// case alone, as a system that tells case apart keeps them) give one
// output: the first entry's output stays as that entry alone writes it,
// the second entry is named and skipped, and the run says it was not all
// done.
TEST_F(BatchRunTest, AnOutputAnEarlierEntryWroteIsNeverReplaced)
{
    Household(QStringLiteral("in/pl000001.pl1"), QStringLiteral("Ruth"), QStringLiteral("Delaney"));
    Household(QStringLiteral("in/PL000001.PL1"), QStringLiteral("Wei"), QStringLiteral("Chen"));
    Write(In(QStringLiteral("returns.rsp")), "pl000001.pl1\nPL000001.PL1\n");
    for (const QString &mode : Modes) {
        SCOPED_TRACE(mode.toStdString());
        const QString output = In(Output(QStringLiteral("pl000001.pl1"), mode));
        const Result alone = Run({mode, In(QStringLiteral("pl000001.pl1"))}, BatchEnvironment());
        ASSERT_EQ(alone.exitCode, 0) << alone.errors.toStdString();
        const QByteArray first = Bytes(output);
        ASSERT_FALSE(first.isEmpty());
        if (mode == QLatin1String("/process")) {
            EXPECT_TRUE(first.contains("Delaney"));
        }
        ASSERT_TRUE(QFile::remove(output));
        QFile::remove(In(QStringLiteral("pl000001.sta")));
        const QMap<QString, QString> inputs = Files();

        const Result result = Run({mode, In(QStringLiteral("returns.rsp"))}, BatchEnvironment());
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The file '") + In(QStringLiteral("PL000001.PL1")) +
                                           QStringLiteral("' was skipped: its output '") + output +
                                           QStringLiteral("' was written by an earlier entry of this run.\n")))
            << result.errors.toStdString();
        EXPECT_EQ(result.errors.count(QStringLiteral("Pelory: ")), 1) << result.errors.toStdString();
        EXPECT_EQ(Stable(Bytes(output)), Stable(first));
        QMap<QString, QString> after = Files();
        after.remove(Output(QStringLiteral("pl000001.pl1"), mode));
        after.remove(QStringLiteral("pl000001.sta"));
        EXPECT_EQ(after, inputs);
        EXPECT_EQ(TempFiles(), QStringList());
        QFile::remove(output);
    }
}

// A returned image beside the firm's own client file of its number (every
// organizer begun with File > New is pl000001): the image's outputs would
// be named as that client file's, so the image is named and skipped, and
// the client file's recall file, print-out and status record keep their
// bytes, also where a list names both; an image alone is done, with a
// status record of its own.
TEST_F(BatchRunTest, AnImageBesideAClientFileOfItsNumberLeavesThatFilesOutputsAndRecord)
{
    Household(QStringLiteral("in/pl000001.pl1"), QStringLiteral("Frank"), QStringLiteral("Moss"));
    ReturnedImage(QStringLiteral("in/pl000001.d1i"), QStringLiteral("Ruth"), QStringLiteral("Delaney"));
    ASSERT_TRUE(QDir().mkpath(In(QStringLiteral("alone"))));
    ReturnedImage(QStringLiteral("in/alone/pl000001.d1i"), QStringLiteral("Ruth"), QStringLiteral("Delaney"));
    Write(In(QStringLiteral("returns.rsp")), "pl000001.d1i\npl000001.pl1\n");
    for (const QString &mode : Modes)
        ASSERT_EQ(Run({mode, In(QStringLiteral("pl000001.pl1"))}, BatchEnvironment()).exitCode, 0);
    ASSERT_TRUE(Bytes(In(QStringLiteral("pl000001.t1i"))).contains("Moss"));
    ASSERT_EQ(ClientHeaderRecord::FromBytes(Bytes(In(QStringLiteral("pl000001.sta")))).LastName, QStringLiteral("Moss"));
    const QMap<QString, QString> firms = Files();
    for (const QString &mode : Modes) {
        for (const QString &input : {In(QStringLiteral("pl000001.d1i")), In(QStringLiteral("returns.rsp"))}) {
            SCOPED_TRACE((mode + QLatin1Char(' ') + input).toStdString());
            const Result result = Run({mode, input}, BatchEnvironment());
            EXPECT_EQ(result.exitCode, 1) << result.errors.toStdString();
            EXPECT_TRUE(result.errors.contains(
                QStringLiteral("Pelory: The file '") + In(QStringLiteral("pl000001.d1i")) +
                QStringLiteral("' was skipped: its output '") + In(Output(QStringLiteral("pl000001.d1i"), mode)) +
                QStringLiteral("' is named as the output of '") + In(QStringLiteral("pl000001.pl1")) +
                QStringLiteral("' beside it.\n")))
                << result.errors.toStdString();
            if (input.endsWith(QLatin1String(".d1i"))) {
                EXPECT_EQ(Files(), firms); // byte for byte
            }
            EXPECT_TRUE(Bytes(In(QStringLiteral("pl000001.t1i"))).contains("Moss"));
            EXPECT_FALSE(Bytes(In(QStringLiteral("pl000001.t1i"))).contains("Delaney"));
            EXPECT_EQ(ClientHeaderRecord::FromBytes(Bytes(In(QStringLiteral("pl000001.sta")))).LastName,
                      QStringLiteral("Moss"));
        }
    }
    const Result alone = Run({QStringLiteral("/process"), In(QStringLiteral("alone/pl000001.d1i"))}, BatchEnvironment());
    EXPECT_EQ(alone.exitCode, 0) << alone.errors.toStdString();
    EXPECT_TRUE(Bytes(In(QStringLiteral("alone/pl000001.t1i"))).contains("Delaney"));
    EXPECT_EQ(ClientHeaderRecord::FromBytes(Bytes(In(QStringLiteral("alone/pl000001.sta")))).LastName,
              QStringLiteral("Delaney"));
}

// A link planted at the name of a file the program writes is replaced,
// never written through: its target, a file in another folder, keeps its
// bytes and its time, and the name becomes a file of its own. The status
// record as batch runs write it, and each other writer as its callers use
// it (the recall file, the print-out, the returned image, a client file
// copied back).
TEST_F(BatchRunTest, ALinkAtTheNameOfAFileWrittenIsReplacedNeverFollowed)
{
    Household(QStringLiteral("in/smith.pl1"), QStringLiteral("Ann"), QStringLiteral("Smith"));
    ReturnedImage(QStringLiteral("in/pl000001.d1i"), QStringLiteral("Wei"), QStringLiteral("Chen"));
    const QString source = path(QStringLiteral("source.bin"));
    Write(source, "a client's bytes");
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("elsewhere"))));
    const QString target = QDir(path(QStringLiteral("elsewhere"))).absoluteFilePath(QStringLiteral("target"));
    const auto batch = [this](const QString &mode, const QString &entry) {
        const Result result = Run({mode, In(entry)}, BatchEnvironment());
        EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    };
    const struct {
        const char *what;
        QString name;
        std::function<void(const QString &)> write;
    } cases[] = {
        {"status record, /process", In(QStringLiteral("smith.sta")),
         [&](const QString &) { batch(QStringLiteral("/process"), QStringLiteral("smith.pl1")); }},
        {"status record, /print", In(QStringLiteral("smith.sta")),
         [&](const QString &) { batch(QStringLiteral("/print"), QStringLiteral("smith.pl1")); }},
        {"status record of a returned image", In(QStringLiteral("pl000001.sta")),
         [&](const QString &) { batch(QStringLiteral("/process"), QStringLiteral("pl000001.d1i")); }},
        {"recall file", In(QStringLiteral("smith.t1i")),
         [](const QString &name) {
             RecallOutput output(name);
             output.Open();
             output.Write(QStringLiteral("\\**\r\n"));
             output.Commit();
         }},
        {"print-out", In(QStringLiteral("smith.pdf")),
         [](const QString &name) {
             Gdi::PdfDestination pdf(name);
             pdf.PrintEmptyLine();
             pdf.EndDoc();
         }},
        {"returned image", In(QStringLiteral("pl000002.d1i")),
         [&](const QString &name) {
             // Found as a name taken, then replaced on Yes.
             const std::optional<VbError> taken = FileUtilities::CopyToNewFile(source, name);
             ASSERT_TRUE(taken.has_value());
             EXPECT_EQ(taken->number(), 58);
             EXPECT_TRUE(QFileInfo(name).isSymLink());
             EXPECT_EQ(FileUtilities::CopyFileError(source, name), std::nullopt);
         }},
        {"client file copied back", In(QStringLiteral("jones.pl1")),
         [&](const QString &name) { EXPECT_TRUE(FileUtilities::CopyFile(source, name)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Write(target, "the link's own file");
        MakeOld(target);
        QFile::remove(c.name);
        ASSERT_TRUE(QFile::link(target, c.name));
        c.write(c.name);
        EXPECT_EQ(Bytes(target), "the link's own file");
        EXPECT_EQ(QFileInfo(target).lastModified(), OldFileTime());
        const QFileInfo written(c.name);
        EXPECT_FALSE(written.isSymLink());
        EXPECT_TRUE(written.isFile());
        EXPECT_FALSE(Bytes(c.name).isEmpty());
        for (const QString &name : QDir(In(QString())).entryList({QStringLiteral("*.t1i"), QStringLiteral("*.pdf")}))
            QFile::remove(In(name));
    }
    EXPECT_EQ(QDir(In(QString())).entryList({QStringLiteral(".pelory-*")}, QDir::Files | QDir::Hidden), QStringList());
}

// A batch run needs no display, whatever DISPLAY holds: none, one that
// cannot be reached (a stale one inherited by a service), or one that can;
// and it opens no window on one that can (it does not even connect to it),
// so that no key pressed there reaches the run.
TEST_F(BatchRunTest, ABatchRunRunsWhateverDisplayItIsGiven)
{
    ClientFile(QStringLiteral("in/smith.pl1"));
    const QString xvfbRun = XvfbRunOwn();
    struct Case {
        QString display; // "-" unset, "x" a display of Xvfb's own
    };
    QList<Case> cases{{QStringLiteral("-")}, {QStringLiteral(":123")}};
    if (!xvfbRun.isEmpty())
        cases.append({QStringLiteral("x")});
    for (const Case &c : cases) {
        for (const QString &mode : Modes) {
            SCOPED_TRACE((c.display + QLatin1Char(' ') + mode).toStdString());
            QProcessEnvironment env = BatchEnvironment();
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
            env.remove(QStringLiteral("DISPLAY"));
            if (c.display.startsWith(QLatin1Char(':')))
                env.insert(QStringLiteral("DISPLAY"), c.display);
            QProcess run;
            run.setProcessEnvironment(env);
            run.setWorkingDirectory(dir.path());
            const QString serverLog = path(QStringLiteral("xvfb.log"));
            if (c.display == QLatin1String("x"))
                run.start(xvfbRun, QStringList{QStringLiteral("-e"), serverLog, QStringLiteral("-s"),
                                    QStringLiteral("-audit 4 -screen 0 1280x1024x24"), QStringLiteral(PELRIK01_PROGRAM),
                                    mode, In(QStringLiteral("smith.pl1"))});
            else
                run.start(QStringLiteral(PELRIK01_PROGRAM), {mode, In(QStringLiteral("smith.pl1"))});
            ASSERT_TRUE(run.waitForFinished(120000)) << "the run did not end";
            const QString errors = QString::fromUtf8(run.readAllStandardError());
            EXPECT_EQ(run.exitCode(), 0) << errors.toStdString();
            EXPECT_FALSE(errors.contains(QStringLiteral("Pelory: "))) << errors.toStdString();
            EXPECT_FALSE(Bytes(In(Output(QStringLiteral("smith.pl1"), mode))).isEmpty());
            QFile::remove(In(Output(QStringLiteral("smith.pl1"), mode)));
            if (c.display == QLatin1String("x")) {
                // The server names each client that connects to it.
                const QByteArray server = Bytes(serverLog);
                EXPECT_FALSE(server.contains(" connected")) << server.toStdString();
            }
        }
    }
}

// An older output is replaced by the writer as it stands, never removed
// beforehand: a file of another owner and mode keeps them (root gives it
// back its owner), a file the user may not write is refused, as a folder of
// that name is, each named with why before the entry is opened, kept, and
// the run ends 1. Before, every older output was removed as the entry was
// taken up: it came back 0644 and the run's own, and one the user could not
// write was replaced all the same.
TEST_F(BatchRunTest, AnOlderOutputIsReplacedAsItStandsOrRefusedAndNamed)
{
    const bool root = ::geteuid() == 0;
    // Root's run as another user, where that user may run the program.
    const bool asAnother = root && RunnableBy(65534);
    if (root && !asAnother)
        std::cerr << "the run as another user is left out: the program is out of its reach\n";
    for (const QString &name : {QStringLiteral("smith.pl1"), QStringLiteral("M\u00FCller.pl1"), QStringLiteral("jones.pl1")})
        ClientFile(QStringLiteral("in/") + name);
    Write(In(QStringLiteral("run.rsp")), QStringLiteral("smith.pl1\nM\u00FCller.pl1\n").toUtf8());
    // Everything of the test open to the other user the second run is.
    for (const QString &folder : {dir.path(), In(QString()), Temp(), config()})
        ASSERT_TRUE(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
    ASSERT_EQ(::chmod(QFile::encodeName(In(QStringLiteral("jones.pl1"))).constData(), 0666), 0);
    for (const QString &mode : Modes) {
        SCOPED_TRACE(mode.toStdString());
        const QString folder = In(Output(QStringLiteral("smith.pl1"), mode));
        const QString theirs = In(Output(QStringLiteral("M\u00FCller.pl1"), mode));
        ASSERT_TRUE(QDir().mkpath(folder));
        Write(theirs, "older");
        ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), 0640), 0);
        if (root) {
            ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 4321, 4322), 0);
        }
        Result result = Run({mode, In(QStringLiteral("run.rsp"))}, BatchEnvironment());
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(OwnLines(result.errors), QStringLiteral("Pelory: The file '") + In(QStringLiteral("smith.pl1")) +
                                     QStringLiteral("' was skipped: an older '") + folder +
                                     QStringLiteral("' cannot be replaced: Error 75, Path/File access error (the name ") +
                                     folder + QStringLiteral(" is a folder).\n"));
        EXPECT_TRUE(QFileInfo(folder).isDir());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(theirs).constData(), &info), 0);
        EXPECT_NE(Bytes(theirs), QByteArray("older"));
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        if (root) {
            EXPECT_EQ(info.st_uid, 4321u);
            EXPECT_EQ(info.st_gid, 4322u);
        }

        if (!root || asAnother) {
            // A file the user may not write: the run as another user (root's
            // file), or the file's mode binding the user.
            const QString kept = In(Output(QStringLiteral("jones.pl1"), mode));
            Write(kept, "older");
            ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0444), 0);
            const QMap<QString, QString> before = Files();
            result = Run({mode, In(QStringLiteral("jones.pl1"))}, BatchEnvironment(), asAnother ? 65534 : -1);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(OwnLines(result.errors), QStringLiteral("Pelory: The file '") + In(QStringLiteral("jones.pl1")) +
                                                   QStringLiteral("' was skipped: an older '") + kept +
                                                   QStringLiteral("' cannot be replaced: Error 75, Path/File access error (the file ") +
                                                   kept + QStringLiteral(" cannot be written to).\n"));
            EXPECT_EQ(Files(), before);
            EXPECT_EQ(TempFiles(), QStringList());
            QFile::remove(kept);
        }
        QDir(folder).removeRecursively();
        QFile::remove(theirs);
        for (const QString &record : QDir(In(QString())).entryList({QStringLiteral("*.sta")}))
            QFile::remove(In(record));
    }
}

// An older output whose name differs from this run's only in letter case
// passes for it as well: it goes once the output is in place (a client
// file, a data image); in a folder the run may not write, no output is
// written and every older one stays.
TEST_F(BatchRunTest, OlderOutputsInAnyLetterCaseGoOrAreNamed)
{
    const struct {
        QString entry;
        QStringList older;
        QStringList written;
    } cases[] = {
        {QStringLiteral("UPPER.PL1"),
         {QStringLiteral("UPPER.T1I"), QStringLiteral("Upper.T1i"), QStringLiteral("upper.PDF")},
         {QStringLiteral("UPPER.t1i"), QStringLiteral("UPPER.pdf")}},
        {QStringLiteral("IMG.D1I"), {QStringLiteral("IMG.T1I"), QStringLiteral("IMG.PDF")},
         {QStringLiteral("IMG.t1i"), QStringLiteral("IMG.pdf")}},
    };
    for (const auto &c : cases)
        for (const bool readOnly : {false, true}) {
            SCOPED_TRACE(c.entry.toStdString() + (readOnly ? " read-only" : ""));
            if (c.entry.endsWith(QLatin1String(".PL1")))
                ClientFile(QStringLiteral("in/") + c.entry);
            else
                PackedImage(QStringLiteral("in/") + c.entry,
                            "/T Form 352\r\n/R Wages\t3521\tT\tAcme Tools\t\t\t\t52000\r\n");
            for (const QString &older : c.older)
                Write(In(older), "older");
            const QMap<QString, QString> before = Files();
            const Result result = Run({QStringLiteral("/process"), QStringLiteral("/print"), In(c.entry)},
                                      readOnly ? ReadOnlyEnvironment() : BatchEnvironment());
            if (readOnly) {
                EXPECT_EQ(result.exitCode, 1);
                EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The recall file of '") + In(c.entry) +
                                                   QStringLiteral("' could not be written.")))
                    << result.errors.toStdString();
                EXPECT_EQ(Files(), before);
            } else {
                EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
                for (const QString &older : c.older)
                    EXPECT_FALSE(QFileInfo::exists(In(older))) << older.toStdString();
                for (const QString &written : c.written)
                    EXPECT_FALSE(Bytes(In(written)).isEmpty()) << written.toStdString();
            }
            EXPECT_EQ(TempFiles(), QStringList());
            QDir(In(QString())).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(In(QString())));
        }
}

// The names of a response file as the firm's script wrote them: a name
// beginning with ":" is a file beside the list, CR alone ends a line, and a
// line holding a control character is refused, not taken for a name.
TEST_F(BatchRunTest, ResponseFileNamesAreTakenAsWritten)
{
    ClientFile(QStringLiteral("in/:client.pl1"));
    ClientFile(QStringLiteral("in/smith.pl1"));
    Write(path(QStringLiteral("x.t1i")), "older");
    Write(In(QStringLiteral("run.rsp")), QByteArrayLiteral(":client.pl1\r:sub/../../x.pl0\rsmith\0.pl1\rsmith.pl1\r"));
    const Result result = Run({QStringLiteral("/process"), In(QStringLiteral("run.rsp"))}, BatchEnvironment());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(QFile::exists(In(QStringLiteral(":client.t1i"))));
    EXPECT_TRUE(QFile::exists(In(QStringLiteral("smith.t1i"))));
    EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The file '") + QDir::cleanPath(path(QStringLiteral("x.pl0"))) +
                                       QStringLiteral("' was not found and was skipped.")))
        << result.errors.toStdString();
    EXPECT_EQ(Bytes(path(QStringLiteral("x.t1i"))), QByteArray("older")); // not taken up: its output kept
    EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: Line 3 of the response file '") + In(QStringLiteral("run.rsp")) +
                                       QStringLiteral("' holds a control character and was skipped.")))
        << result.errors.toStdString();
    EXPECT_EQ(result.errors.count(QStringLiteral("Pelory: ")), 2) << result.errors.toStdString();
}

// A full disk never makes the run ask, repeat or wait: the entry is named
// and skipped, no partial output is left, and an older one stays as it was.
TEST_F(BatchRunTest, AFullDiskEndsTheRunNonZeroWithNoStaleOrPartialOutput)
{
    MakeInputs();
    LockHolder lock(In(QStringLiteral("locked.pl1")));
    struct Case {
        QString full;
        QString why; // what each good entry is told
    };
    const QList<Case> cases{{Temp(), QString()}, {In(QString()), QStringLiteral("output")}};
    for (const Case &c : cases) {
        for (const QString &mode : Modes) {
            Write(In(Output(QStringLiteral("smith.pl1"), mode)), "older");
            const QMap<QString, QString> inputs = Files();
            const Result result = Run({mode, In(QStringLiteral("run.rsp"))}, BatchEnvironment(c.full));
            const std::string label = (c.full + QLatin1Char(' ') + mode).toStdString();
            EXPECT_EQ(result.exitCode, 1) << label;
            ExpectBadEntriesNamed(result.errors);
            for (const QString &name : Good) {
                QString told;
                if (c.why.isEmpty())
                    told = QStringLiteral("The file '") + In(name) + QStringLiteral("' could not be opened and was skipped.");
                else if (mode == QLatin1String("/print"))
                    told = QStringLiteral("The file '") + In(name) + QStringLiteral("' could not be printed.");
                else
                    told = QStringLiteral("The recall file of '") + In(name) + QStringLiteral("' could not be written.");
                EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: ") + told)) << label << "\n"
                                                                                      << result.errors.toStdString();
            }
            if (c.why.isEmpty()) {
                EXPECT_TRUE(result.errors.contains(QStringLiteral("Error 61, Disk full"))) << label
                                                                                         << result.errors.toStdString();
            }
            EXPECT_EQ(Files(), inputs) << label; // the older output as it was, nothing partial or new
            EXPECT_EQ(TempFiles(), QStringList()) << label;

            // A good file alone: its failure alone makes the status.
            const Result alone = Run({mode, In(QStringLiteral("smith.pl1"))}, BatchEnvironment(c.full));
            EXPECT_EQ(alone.exitCode, 1) << label << alone.errors.toStdString();
            EXPECT_EQ(Files(), inputs) << label;
        }
    }
}

// A named pipe no one writes to, as an entry or as the response file, is
// named and never opened: the run does not wait on it, and does the entries
// after it.
TEST_F(BatchRunTest, ANamedPipeIsNamedAndNeverWaitedOn)
{
    ClientFile(QStringLiteral("in/smith.pl1"));
    for (const QString &pipe : {QStringLiteral("pipe.pl1"), QStringLiteral("pipe.rsp")})
        ASSERT_EQ(::mkfifo(QFile::encodeName(In(pipe)).constData(), 0600), 0);
    Write(In(QStringLiteral("run.rsp")), "pipe.pl1\nsmith.pl1\n");
    struct Case {
        QString file;  // given on the command line
        QString named; // the pipe named
        bool smithDone;
    };
    const QList<Case> cases{{QStringLiteral("run.rsp"), QStringLiteral("pipe.pl1"), true},
                            {QStringLiteral("pipe.pl1"), QStringLiteral("pipe.pl1"), false},
                            {QStringLiteral("pipe.rsp"), QStringLiteral("pipe.rsp"), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const Result result = Run({QStringLiteral("/process"), In(c.file)}, BatchEnvironment());
        EXPECT_EQ(result.exitCode, 1) << result.errors.toStdString();
        EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The file '") + In(c.named) +
                                           QStringLiteral("' is not a regular file and was skipped.\n")))
            << result.errors.toStdString();
        EXPECT_EQ(QFile::exists(In(QStringLiteral("smith.t1i"))), c.smithDone);
        EXPECT_EQ(TempFiles(), QStringList());
        QFile::remove(In(QStringLiteral("smith.t1i")));
    }
}

// A print-out that cannot be written beside its client file says why: the
// disk full, or the folder that cannot be written (also for root, by a
// preloaded library). The status record and the recall file of a folder
// that cannot be written are told in the print-out's words, naming the
// folder (before, "Error 75, Path/File access error" alone).
TEST_F(BatchRunTest, APrintOutThatCannotBeWrittenSaysWhy)
{
    ClientFile(QStringLiteral("in/smith.pl1"));
    const QString pdf = In(QStringLiteral("smith.pdf"));
    QProcessEnvironment readOnly = BatchEnvironment();
    readOnly.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(READ_ONLY_FOLDER_PRELOAD));
    readOnly.insert(QStringLiteral("PELORY_READONLY_FOLDER"), In(QString()));
    readOnly.insert(QStringLiteral("ASAN_OPTIONS"),
                    readOnly.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    const QList<std::pair<QProcessEnvironment, QString>> cases{
        {BatchEnvironment(In(QString())), QStringLiteral("Error 61, Disk full.")},
        {readOnly, QStringLiteral("Error 75, Path/File access error (the folder ") + In(QString()) +
                       QStringLiteral(" cannot be written to).")}};
    for (const auto &[env, why] : cases) {
        SCOPED_TRACE(why.toStdString());
        const Result result = Run({QStringLiteral("/print"), In(QStringLiteral("smith.pl1"))}, env);
        EXPECT_EQ(result.exitCode, 1);
        const QString told = QStringLiteral("Pelory: The print-out '") + pdf + QStringLiteral("' could not be written: ") +
                             why + QStringLiteral("\nPelory: The file '") + In(QStringLiteral("smith.pl1")) +
                             QStringLiteral("' could not be printed.\n");
        EXPECT_TRUE(result.errors.contains(told)) << result.errors.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
    const QString why = QStringLiteral("75, Path/File access error (the folder ") + In(QString()) +
                        QStringLiteral(" cannot be written to)");
    const Result result =
        Run({QStringLiteral("/print"), QStringLiteral("/process"), In(QStringLiteral("smith.pl1"))}, readOnly);
    EXPECT_EQ(result.exitCode, 1);
    for (const QString &told :
         {QStringLiteral("Pelory: The status record '") + In(QStringLiteral("smith.sta")) +
              QStringLiteral("' could not be written: Error ") + why + QStringLiteral(".\n"),
          QStringLiteral("Pelory: The print-out '") + pdf + QStringLiteral("' could not be written: Error ") + why +
              QStringLiteral(".\n"),
          QStringLiteral("Pelory: An error occurred attempting to write file ") + In(QStringLiteral("smith.t1i")) +
              QStringLiteral(".\nLine #:  6\n\nError: \t\t") + why + QStringLiteral("\n")})
        EXPECT_TRUE(result.errors.contains(told)) << told.toStdString() << "\n" << result.errors.toStdString();
}

// What cannot be written beside an entry is named with why, and the run
// ends 1: a status record whose name is a folder (the entry's output is
// still written); on a disk so full that no file can be made on it, the
// recall file as a full disk (61), not as an access error.
TEST_F(BatchRunTest, AStatusRecordOrRecallFileThatCannotBeMadeIsNamedWithWhy)
{
    ClientFile(QStringLiteral("in/smith.pl1"));
    ASSERT_TRUE(QDir().mkpath(In(QStringLiteral("smith.sta"))));
    for (const QString &mode : Modes) {
        SCOPED_TRACE(mode.toStdString());
        const Result result = Run({mode, In(QStringLiteral("smith.pl1"))}, BatchEnvironment());
        EXPECT_EQ(result.exitCode, 1) << result.errors.toStdString();
        EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The status record '") + In(QStringLiteral("smith.sta")) +
                                           QStringLiteral("' could not be written: Error 75, Path/File access error (the name ") +
                                           In(QStringLiteral("smith.sta")) + QStringLiteral(" is a folder).\n")))
            << result.errors.toStdString();
        EXPECT_FALSE(Bytes(In(Output(QStringLiteral("smith.pl1"), mode))).isEmpty());
        EXPECT_TRUE(QFileInfo(In(QStringLiteral("smith.sta"))).isDir());
    }
    ASSERT_TRUE(QDir(In(QStringLiteral("smith.sta"))).removeRecursively());
    QFile::remove(In(QStringLiteral("smith.t1i")));
    const QMap<QString, QString> inputs = Files();
    QProcessEnvironment full = BatchEnvironment(In(QString()));
    full.insert(QStringLiteral("PELORY_FULL_NO_NEW_FILES"), QStringLiteral("1"));
    const Result result = Run({QStringLiteral("/process"), In(QStringLiteral("smith.pl1"))}, full);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: An error occurred attempting to write file ") +
                                       In(QStringLiteral("smith.t1i")) + QStringLiteral(".\nLine #:  6\n\nError: \t\t61, Disk full\n")))
        << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The status record '") + In(QStringLiteral("smith.sta")) +
                                       QStringLiteral("' could not be written: Error 61, Disk full.\n")))
        << result.errors.toStdString();
    EXPECT_EQ(Files(), inputs);
}

// Told to stop (a caller's time-out, Ctrl+C, the terminal closing), a run
// closes the file it holds: the client file keeps its bytes (and its
// closed-file mark), no working copy or journal is left, and the status says
// the run was stopped.
TEST_F(BatchRunTest, ARunToldToStopClosesWhatItOpenedAndEndsNonZero)
{
    ListOfTwenty();
    const QMap<QString, QString> inputs = Files();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        QProcess *run = Start({QStringLiteral("/process"), In(QStringLiteral("run.rsp"))}, BatchEnvironment());
        ASSERT_TRUE(run->waitForStarted());
        // Stopped in the middle of the list, once the first file is done.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(In(QStringLiteral("client01.t1i"))); }, 120000));
        ::kill(pid_t(run->processId()), signal);
        ASSERT_TRUE(run->waitForFinished(120000)) << "the run did not end";
        const QString errors = QString::fromUtf8(run->readAllStandardError());
        EXPECT_EQ(run->exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(run->exitCode(), 128 + signal);
        EXPECT_TRUE(errors.contains(QStringLiteral("Pelory: The run was stopped by signal %1.").arg(signal)))
            << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("The file '") + In(QStringLiteral("client20.pl1")) +
                                    QStringLiteral("' was not processed.")))
            << errors.toStdString();
        QMap<QString, QString> after = Files();
        for (const QString &name : after.keys()) {
            if (name.endsWith(QLatin1String(".t1i"))) {
                EXPECT_FALSE(Bytes(In(name)).isEmpty()) << name.toStdString(); // written whole
            }
            if (name.endsWith(QLatin1String(".t1i")) || name.endsWith(QLatin1String(".sta")))
                after.remove(name);
        }
        EXPECT_EQ(after, inputs) << signal;
        EXPECT_EQ(TempFiles(), QStringList()) << signal;
        for (const QString &name : QDir(In(QString())).entryList({QStringLiteral("*.t1i"), QStringLiteral("*.sta")}))
            QFile::remove(In(name));
    }
}

// A temporary folder that cannot hold the working copies (a file, a folder
// the run may not write, also for root by a preloaded library, a folder that
// is not there) is named with why, each entry as not opened; the run ends 1
// and its inputs keep their bytes.
TEST_F(BatchRunTest, ATemporaryFolderThatCannotBeUsedIsNamed)
{
    ClientFile(QStringLiteral("in/smith.pl1"));
    const QMap<QString, QString> inputs = Files();
    const QString aFile = path(QStringLiteral("tmp-file"));
    Write(aFile, "x");
    QProcessEnvironment readOnly = BatchEnvironment();
    readOnly.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(READ_ONLY_FOLDER_PRELOAD));
    readOnly.insert(QStringLiteral("PELORY_READONLY_FOLDER"), Temp());
    readOnly.insert(QStringLiteral("ASAN_OPTIONS"),
                    readOnly.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    const struct {
        QString folder;
        QProcessEnvironment env;
        QString why;
    } cases[] = {
        {aFile, BatchEnvironment(), QStringLiteral("it is not a folder")},
        {Temp(), readOnly, QStringLiteral("no file can be made in it (Permission denied)")},
        {path(QStringLiteral("tmp-missing")), BatchEnvironment(), QStringLiteral("it does not exist")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        QProcessEnvironment env = c.env;
        env.insert(QStringLiteral("TMPDIR"), c.folder);
        const Result result = Run({QStringLiteral("/process"), In(QStringLiteral("smith.pl1"))}, env);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(OwnLines(result.errors),
                  QStringLiteral("Pelory: The temporary folder '") + c.folder + QStringLiteral("' cannot be used: ") +
                      c.why + QStringLiteral(". Set TMPDIR to a folder that can be written to.\nPelory: The file '") +
                      In(QStringLiteral("smith.pl1")) + QStringLiteral("' could not be opened and was skipped.\n"));
        EXPECT_EQ(Files(), inputs);
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("tmp-missing"))));
}

// Stopped between its print-out and its recall file (held there by the
// test's hook), a run leaves the recall file out and names the entry as
// not processed: nothing of this run stays for it, no print-out, no recall
// file.
TEST_F(BatchRunTest, AnEntryStoppedBetweenItsOutputsLeavesNoneOfThem)
{
    ClientFile(QStringLiteral("in/smith.pl1"));
    const QString pdf = In(QStringLiteral("smith.pdf"));
    const QString recall = In(QStringLiteral("smith.t1i"));
    const QByteArray hold = QFile::encodeName(path(QStringLiteral("hold")));
    ASSERT_EQ(::mkfifo(hold.constData(), 0600), 0);
    QProcessEnvironment env = BatchEnvironment();
    env.insert(QStringLiteral("PELORY_TEST_HOLD"), QFile::decodeName(hold));
    QProcess *run = Start({QStringLiteral("/print"), QStringLiteral("/process"), In(QStringLiteral("smith.pl1"))}, env);
    ASSERT_TRUE(run->waitForStarted());
    // The pipe opens once the run waits at the hold.
    int held = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            held = ::open(hold.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            return held >= 0 || run->waitForFinished(10);
        },
        120000));
    ASSERT_GE(held, 0) << "the run ended before its outputs: "
                       << QString::fromUtf8(run->readAllStandardError()).toStdString();
    EXPECT_TRUE(QFile::exists(pdf)) << "held before its print-out was in place";
    EXPECT_FALSE(QFile::exists(recall));
    ::kill(pid_t(run->processId()), SIGTERM);
    const bool ended = run->waitForFinished(120000);
    ::close(held);
    ASSERT_TRUE(ended || run->waitForFinished(120000)) << "the run did not end";
    const QString errors = QString::fromUtf8(run->readAllStandardError());
    EXPECT_EQ(run->exitCode(), 128 + SIGTERM) << errors.toStdString();
    EXPECT_TRUE(errors.endsWith(QStringLiteral("Pelory: The run was stopped by signal 15.\nThe file '") +
                                In(QStringLiteral("smith.pl1")) + QStringLiteral("' was not processed.\n")))
        << errors.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(recall));
    EXPECT_EQ(TempFiles(), QStringList());
}

// The test hold set where nobody lets go never keeps a run: at a named pipe
// no one writes, a stop ends the run as a stop; a link to such a pipe does
// not hold the run at all.
TEST_F(BatchRunTest, AHoldNobodyLetsGoNeverKeepsARun)
{
    ClientFile(QStringLiteral("in/smith.pl1"));
    const QByteArray pipe = QFile::encodeName(path(QStringLiteral("hold")));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    const QString link = path(QStringLiteral("hold-link"));
    ASSERT_TRUE(QFile::link(QFile::decodeName(pipe), link));
    const struct {
        QString hold;
        bool stop;
    } cases[] = {{QFile::decodeName(pipe), true}, {link, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hold.toStdString());
        for (const QString &name : QDir(In(QString())).entryList({QStringLiteral("*.pdf"), QStringLiteral("*.t1i"), QStringLiteral("*.sta")}))
            QFile::remove(In(name));
        QProcessEnvironment env = BatchEnvironment();
        env.insert(QStringLiteral("PELORY_TEST_HOLD"), c.hold);
        QProcess *run =
            Start({QStringLiteral("/print"), QStringLiteral("/process"), In(QStringLiteral("smith.pl1"))}, env);
        ASSERT_TRUE(run->waitForStarted());
        if (c.stop) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return QFile::exists(In(QStringLiteral("smith.pdf"))) || run->waitForFinished(10); }, 120000));
            ::kill(pid_t(run->processId()), SIGTERM);
        }
        const bool ended = run->waitForFinished(120000);
        if (!ended) {
            ::kill(pid_t(run->processId()), SIGKILL);
            run->waitForFinished();
        }
        ASSERT_TRUE(ended) << "the run did not end";
        const QString errors = QString::fromUtf8(run->readAllStandardError());
        EXPECT_EQ(run->exitCode(), c.stop ? 128 + SIGTERM : 0) << errors.toStdString();
        EXPECT_EQ(QFile::exists(In(QStringLiteral("smith.t1i"))), !c.stop);
    }
}

// A run killed (SIGKILL, as a script's time-out ends it) cannot clear its
// working files away: the next start does, and nothing of the killed run
// is left in the temporary folder.
TEST_F(BatchRunTest, WhatAKilledRunLeftGoesAtTheNextStart)
{
    ListOfTwenty();
    QProcess *run = Start({QStringLiteral("/process"), In(QStringLiteral("run.rsp"))}, BatchEnvironment());
    ASSERT_TRUE(run->waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QFile::exists(In(QStringLiteral("client01.t1i"))) || run->state() == QProcess::NotRunning; },
        120000));
    ASSERT_EQ(run->state(), QProcess::Running) << "the run ended before the kill";
    ::kill(pid_t(run->processId()), SIGKILL);
    ASSERT_TRUE(run->waitForFinished(120000));
    ASSERT_FALSE(TempFiles().isEmpty()) << "the killed run left nothing to clear";

    const Result next = Run({QStringLiteral("/process"), In(QStringLiteral("client20.pl1"))}, BatchEnvironment());
    EXPECT_EQ(next.exitCode, 0) << next.errors.toStdString();
    EXPECT_EQ(TempFiles(), QStringList());
}

// A run killed outright while it writes a recall file leaves its partial
// file beside the entry, the user's alone; the next run over that folder
// removes it, and leaves a file another writer is still writing.
TEST_F(BatchRunTest, APartialFileOfAKilledRunGoesWithTheNextRunOverItsFolder)
{
    ListOfTwenty();
    const auto partials = [this] {
        return QDir(In(QString())).entryList({QStringLiteral(".pelory-*")}, QDir::Files | QDir::Hidden);
    };
    // Killed as soon as the recall file's temporary is made beside the
    // entries (the first file made once the entry's status record is in
    // place), caught in its writing (tried again where the write was over
    // first).
    for (int attempt = 0; attempt < 20 && partials().isEmpty(); ++attempt) {
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(In(QString())).constData(), IN_CREATE | IN_MOVED_TO), 0);
        bool recordPlaced = false;
        QProcess *run = Start({QStringLiteral("/process"), In(QStringLiteral("run.rsp"))}, BatchEnvironment());
        ASSERT_TRUE(run->waitForStarted());
        for (bool made = false; !made;) {
            pollfd ready{watch, POLLIN, 0};
            ASSERT_EQ(::poll(&ready, 1, 120000), 1) << "no file was made";
            alignas(inotify_event) char events[4096];
            const ssize_t n = ::read(watch, events, sizeof events);
            ASSERT_GT(n, 0);
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(events + at);
                if (event->len > 0 && (event->mask & IN_MOVED_TO) && QByteArray(event->name).endsWith(".sta"))
                    recordPlaced = true;
                made = made || (recordPlaced && event->len > 0 && (event->mask & IN_CREATE) &&
                                 platform::files::IsTemporaryName(event->name));
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        ::kill(pid_t(run->processId()), SIGKILL);
        ASSERT_TRUE(run->waitForFinished(120000));
        ::close(watch);
        for (const QString &name : QDir(In(QString())).entryList({QStringLiteral("*.t1i")}))
            QFile::remove(In(name));
    }
    const QStringList left = partials();
    ASSERT_FALSE(left.isEmpty()) << "no run was killed in its writing";
    for (const QString &name : left) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(In(name)).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name.toStdString();
    }

    platform::files::ReplacingFile writing;
    ASSERT_EQ(writing.Open(QFile::encodeName(In(QStringLiteral("other.t1i"))).toStdString()),
              0);
    QStringList stillWritten = partials();
    for (const QString &name : left)
        stillWritten.removeOne(name);
    ASSERT_EQ(stillWritten.size(), 1);
    const Result next = Run({QStringLiteral("/process"), In(QStringLiteral("client20.pl1"))}, BatchEnvironment());
    EXPECT_EQ(next.exitCode, 0) << next.errors.toStdString();
    EXPECT_EQ(partials(), stillWritten);
}

// A run started to outlive its terminal (hang-ups ignored, as nohup starts
// it) does so: a hang-up does not stop it.
TEST_F(BatchRunTest, ARunThatIgnoresHangUpsIsNotStoppedByOne)
{
    ListOfTwenty();
    QProcess run;
    run.setProcessEnvironment(BatchEnvironment());
    run.setWorkingDirectory(dir.path());
    run.setChildProcessModifier([] { ::signal(SIGHUP, SIG_IGN); });
    run.start(QStringLiteral(PELRIK01_PROGRAM), {QStringLiteral("/process"), In(QStringLiteral("run.rsp"))});
    ASSERT_TRUE(run.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(In(QStringLiteral("client01.t1i"))); }, 120000));
    ASSERT_EQ(run.state(), QProcess::Running) << "the run ended before the hang-up";
    ::kill(pid_t(run.processId()), SIGHUP);
    ASSERT_TRUE(run.waitForFinished(300000)) << "the run did not end";
    const QString errors = QString::fromUtf8(run.readAllStandardError());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << errors.toStdString();
    EXPECT_EQ(QDir(In(QString())).entryList({QStringLiteral("*.t1i")}).size(), 20);
    EXPECT_EQ(TempFiles(), QStringList());
}

} // namespace
