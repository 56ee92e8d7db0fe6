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
        QList<int> refused = {};
    };
    const QList<Case> cases{
        {"smith.pl1\r\n  van der Berg.pl1 \t\r\n\r\nlater.pl1\r\n\r\nmore.pl1",
         {in("smith.pl1"), in("van der Berg.pl1")}, 3, {4, 6}},
        {"M\xC3\xBCller.pl1\n", {in(QStringLiteral("M\u00FCller.pl1"))}, 0, {}},
        {"M\xFCller.pl1\n", {in(QStringLiteral("M\u00FCller.pl1"))}, 0, {}}, // Windows-1252
        {"\xEF\xBB\xBF/clients/jones.pl1", {"/clients/jones.pl1"}, 0, {}},
        {"inbox/../a.pl1\n   \nb.pl1\n", {in("a.pl1")}, 2, {3}},
        {"a.pl1\n\n\n", {in("a.pl1")}, 2, {}},
        // A leading ":" is part of a name, joined to the list's folder.
        {":client.pl1\n:sub/../../x.pl0\n", {in(":client.pl1"), QDir::cleanPath(folder + "/../x.pl0")}, 0, {}},
        // CR alone ends a line too.
        {"a.pl1\rb.pl1\r\rc.pl1\r", {in("a.pl1"), in("b.pl1")}, 3, {4}},
        {"a.pl1\r\nb.pl1\rc.pl1\nd.pl1", {in("a.pl1"), in("b.pl1"), in("c.pl1"), in("d.pl1")}, 0, {}},
        // A line holding a control character is no name; blanks around a
        // name (a tab among them) still go.
        {QByteArrayLiteral("a.pl1\nb\0c.pl1\n\td.pl1\t\ne\x1b[2J.pl1\nf\tg.pl1\nh\xC2\x85.pl1\n"),
         {in("a.pl1"), in("d.pl1")}, 0, {}, {2, 4, 5, 6}},
        // A form feed, a vertical tab or NEL is a control character too, on
        // a line of its own or at either end of a name: no blank line, no
        // blank; other blanks (a no-break space) still go.
        {"a.pl1\n\x0c\n\x0b\n\xC2\x85\n\x0c" "b.pl1\nc.pl1\x0b\n\xC2\xA0" "d.pl1\xC2\xA0\n",
         {in("a.pl1"), in("d.pl1")}, 0, {}, {2, 3, 4, 5, 6}},
        // A line or paragraph separator, alone on a line or in a name, and
        // an invisible format character (a direction override, a zero-width
        // space) in a name are control characters too; a name beyond the
        // basic plane is a name.
        {"a.pl1\n\xE2\x80\xA8\n\xE2\x80\xA9\nb\xE2\x80\xAE" "1lp.exe\nc\xE2\x80\x8B.pl1\n"
         "\xE2\x80\xA8" "d.pl1\ne\xF3\xA0\x80\x81.pl1\n\xF0\x9F\x93\x81" "f.pl1\n",
         {in("a.pl1"), in(QStringLiteral("\U0001F4C1f.pl1"))}, 0, {}, {2, 3, 4, 5, 6, 7}},
        // A character that prints nothing (Hangul fillers, the braille
        // blank, a combining grapheme joiner, variation selectors), alone
        // on a line or in a name, and a byte order mark at the start of a
        // later line are refused too.
        {"a.pl1\n\xE3\x85\xA4\n\xE1\x85\x9F" "b.pl1\nc\xEF\xBE\xA0.pl1\n\xE2\xA0\x80\nd\xCD\x8F.pl1\n"
         "e\xEF\xB8\x8F.pl1\nf\xE1\x9E\xB5.pl1\n\xEF\xBB\xBF" "g.pl1\nh.pl1\n",
         {in("a.pl1"), in("h.pl1")}, 0, {}, {2, 3, 4, 5, 6, 7, 8, 9}},
        // CR CR LF ends one line.
        {"a.pl1\r\r\nb.pl1\r\r\n\r\r\nc.pl1\r\r\n", {in("a.pl1"), in("b.pl1")}, 3, {4}},
        // Above the root is the root.
        {"/../../etc/x.pl1\n" + QByteArray("../").repeated(64) + "etc/y.pl1\n",
         {"/etc/x.pl1", "/etc/y.pl1"}, 0, {}},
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
        EXPECT_EQ(list.RefusedLines, c.refused) << c.text.toStdString();
        if (c.unread.size() == 2) {
            EXPECT_EQ(list.UnreadMessage(QStringLiteral("run.rsp")),
                      QStringLiteral("The list of the response file 'run.rsp' ends at its blank line 3; lines 4 and 6 "
                                     "after it were not read."));
        } else if (c.unread.isEmpty()) {
            EXPECT_EQ(list.UnreadMessage(file), QString());
        }
    }

    EXPECT_EQ(ResponseFile::RefusedMessage(QStringLiteral("/in/run.rsp"), 2),
              QStringLiteral("Line 2 of the response file '/in/run.rsp' holds a control character and was skipped."));

    const ResponseFile missing = ResponseFile::Read(in(QStringLiteral("none.rsp")));
    EXPECT_FALSE(missing.Found);
    EXPECT_TRUE(missing.Entries.isEmpty());
    EXPECT_FALSE(ResponseFile::Read(folder + QStringLiteral("/")).Found); // a folder is no list
}

} // namespace
