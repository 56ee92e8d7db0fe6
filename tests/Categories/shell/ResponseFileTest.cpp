// The list of a batch run read from a response file.

#include "Categories/shell/startup/ResponseFile.h"
#include "tests/support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ResponseFile, NamesAreDecodedTrimmedAndTakenFromTheListsFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QDir(dir.path()).absolutePath();
    const auto in = [&](const QString &name) { return folder + QLatin1Char('/') + name; };
    struct Case {
        QByteArray text;
        QStringList entries;
        int endLine;
        QList<int> unread;
    };
    const QList<Case> cases{
        {"smith.pl1\r\n  van der Berg.pl1 \t\r\n\r\nlater.pl1\r\n\r\nmore.pl1",
         {in("smith.pl1"), in("van der Berg.pl1")}, 3, {4, 6}},
        {"M\xC3\xBCller.pl1\n", {in(QStringLiteral("M\u00FCller.pl1"))}, 0, {}},
        {"M\xFCller.pl1\n", {in(QStringLiteral("M\u00FCller.pl1"))}, 0, {}}, // Windows-1252
        {"\xEF\xBB\xBF/clients/jones.pl1", {"/clients/jones.pl1"}, 0, {}},
        {"inbox/../a.pl1\n   \nb.pl1\n", {in("a.pl1")}, 2, {3}},
        {"a.pl1\n\n\n", {in("a.pl1")}, 2, {}},
    };
    for (const Case &c : cases) {
        const QString file = in(QStringLiteral("run.rsp"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.text);
        out.close();
        const ResponseFile list = ResponseFile::Read(file);
        EXPECT_TRUE(list.Found);
        EXPECT_EQ(list.Entries, c.entries) << c.text.toStdString();
        EXPECT_EQ(list.EndLine, c.endLine) << c.text.toStdString();
        EXPECT_EQ(list.UnreadLines, c.unread) << c.text.toStdString();
        if (c.unread.size() == 2) {
            EXPECT_EQ(list.UnreadMessage(QStringLiteral("run.rsp")),
                      QStringLiteral("The list of the response file 'run.rsp' ends at its blank line 3; lines 4 and 6 "
                                     "after it were not read."));
        } else if (c.unread.isEmpty()) {
            EXPECT_EQ(list.UnreadMessage(file), QString());
        }
    }

    const ResponseFile missing = ResponseFile::Read(in(QStringLiteral("none.rsp")));
    EXPECT_FALSE(missing.Found);
    EXPECT_TRUE(missing.Entries.isEmpty());
    EXPECT_FALSE(ResponseFile::Read(folder + QStringLiteral("/")).Found); // a folder is no list
}

} // namespace
