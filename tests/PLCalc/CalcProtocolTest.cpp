#include "platform/com/CalcProtocol.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using CalcProtocol::Kind;

TEST(CalcProtocol, MessagesReadBackAsWritten)
{
    EXPECT_EQ(CalcProtocol::parse(CalcProtocol::show()).kind, Kind::Show);
    EXPECT_EQ(CalcProtocol::parse(CalcProtocol::ack()).kind, Kind::Ack);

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
    EXPECT_EQ(line.count('\n'), 1);
    const CalcProtocol::Message m = CalcProtocol::parse(line);
    EXPECT_EQ(m.kind, Kind::HelpFile);
    EXPECT_EQ(m.helpFile, path);
}

TEST(CalcProtocol, MalformedLinesAreUnknown)
{
    for (const char *line : {"", "show", "Show now", "Apply", "Apply 12x", "Ack 1", "Quit", "Shown", "Shown -1", "Shown 7 8"})
        EXPECT_EQ(CalcProtocol::parse(line).kind, Kind::Unknown) << line;
    EXPECT_EQ(CalcProtocol::parse("Show\r\n").kind, Kind::Show);
}

}
