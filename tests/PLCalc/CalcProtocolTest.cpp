/*
 * Checks the one-line text messages that pass between the calculator and its client: what the
 * builder functions write must parse back to the same kind and payload, and lines that stray from
 * the format must come back as Unknown. The field holding the payload depends on the kind, such as
 * count for Key and Took or rawValue for Apply.
 */
#include "platform/com/CalcProtocol.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using CalcProtocol::Kind;

TEST(CalcProtocol, MessagesReadBackAsWritten)
{
    EXPECT_EQ(CalcProtocol::parse(CalcProtocol::show()).kind, Kind::Show);
    for (quint32 time : {1u, 0xffffffffu}) {
        const CalcProtocol::Message m = CalcProtocol::parse(CalcProtocol::show(time));
        EXPECT_EQ(m.kind, Kind::Show);
        EXPECT_EQ(m.time, time);
    }
    EXPECT_EQ(CalcProtocol::parse(CalcProtocol::ack()).kind, Kind::Ack);
    EXPECT_EQ(CalcProtocol::parse(CalcProtocol::typed()).kind, Kind::Typed);
    EXPECT_EQ(CalcProtocol::parse(CalcProtocol::drop()).kind, Kind::Drop);
    EXPECT_EQ(CalcProtocol::parse(CalcProtocol::closed()).kind, Kind::Closed);

    // 0x20ac, the euro sign, takes key codes beyond Latin-1, and HelpKey has to pass the same
    // range check that turns away 1114113 below.
    for (quint32 typed : {0u, quint32('7'), 0x20acu, CalcProtocol::HelpKey}) {
        const CalcProtocol::Message m = CalcProtocol::parse(CalcProtocol::key(typed));
        EXPECT_EQ(m.kind, Kind::Key);
        EXPECT_EQ(m.count, typed);
    }
    for (quint64 count : {quint64(0), quint64(12), std::numeric_limits<quint64>::max()}) {
        const CalcProtocol::Message m = CalcProtocol::parse(CalcProtocol::took(count));
        EXPECT_EQ(m.kind, Kind::Took);
        EXPECT_EQ(m.count, count);
    }

    // Raw amounts count ten-thousandths, so -50000 is -5. The lowest qint64 is included because it
    // has no positive counterpart.
    for (qint64 raw : {qint64(0), qint64(-50000), std::numeric_limits<qint64>::max(),
                       std::numeric_limits<qint64>::min()}) {
        const CalcProtocol::Message m = CalcProtocol::parse(CalcProtocol::apply(raw));
        EXPECT_EQ(m.kind, Kind::Apply);
        EXPECT_EQ(m.rawValue, raw);
    }

    for (quint64 window : {quint64(0), quint64(0x1e00007), std::numeric_limits<quint64>::max()}) {
        const CalcProtocol::Message m = CalcProtocol::parse(CalcProtocol::shown(window));
        EXPECT_EQ(m.kind, Kind::Shown);
        EXPECT_EQ(m.window, window);
    }

    // A path with blanks, a line end and non-Latin letters stays one line.
    const QString path = QStringLiteral("/help files/calc\nü€.hlp");
    const QByteArray line = CalcProtocol::helpFile(path);
    // The one newline is the line's own end, so the newline inside the path has to be written in
    // another form.
    EXPECT_EQ(line.count('\n'), 1);
    const CalcProtocol::Message m = CalcProtocol::parse(line);
    EXPECT_EQ(m.kind, Kind::HelpFile);
    EXPECT_EQ(m.helpFile, path);
}

TEST(CalcProtocol, MalformedLinesAreUnknown)
{
    // Besides wrong case and missing, extra or non-numeric arguments, this covers range ends:
    // 4294967296 is one more than the largest time accepted above.
    for (const char *line : {"", "show", "Show now", "Show 4294967296", "Apply", "Apply 12x", "Ack 1", "Quit", "Shown", "Shown -1",
                             "Shown 7 8", "Key", "Key a", "Key -1", "Key 1114113", "Typed 1", "Took", "Took x",
                             "Closed now"})
        EXPECT_EQ(CalcProtocol::parse(line).kind, Kind::Unknown) << line;
    EXPECT_EQ(CalcProtocol::parse("Show\r\n").kind, Kind::Show);
}

}
