#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The line protocol between the calculator program and its client, over the
// program's standard input (requests) and standard output (events). One
// message per line, ending in LF; a word, then for some one blank and an
// argument.
//
//   client -> calculator   "Show"              show the window, bring it to the front
//                          "HelpFile <path>"   the help file (percent-encoded UTF-8)
//                          "Ack"               the client's handler of Apply returned
//   calculator -> client   "Apply <raw>"       the applied value, a currency amount as
//                                              its count of ten-thousandths
//                          "Shown <window>"    after a Show: the window has the keyboard
//                                              (its window system's id, decimal)
//
// Apply is synchronous: after sending it the calculator reads requests until
// the Ack comes, serving any Show or HelpFile in between. The calculator
// ends when its standard input closes.
namespace CalcProtocol {

enum class Kind { Unknown, Show, HelpFile, Ack, Apply, Shown };

struct Message {
    Kind kind = Kind::Unknown;
    QString helpFile;  // HelpFile
    qint64 rawValue = 0; // Apply
    quint64 window = 0;  // Shown
};

inline QByteArray show() { return QByteArrayLiteral("Show\n"); }

inline QByteArray helpFile(const QString &path)
{
    return "HelpFile " + path.toUtf8().toPercentEncoding() + '\n';
}

inline QByteArray ack() { return QByteArrayLiteral("Ack\n"); }

inline QByteArray apply(qint64 rawValue)
{
    return "Apply " + QByteArray::number(rawValue) + '\n';
}

inline QByteArray shown(quint64 window) { return "Shown " + QByteArray::number(window) + '\n'; }

// One line, with or without its line end.
inline Message parse(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    const qsizetype blank = line.indexOf(' ');
    const QByteArray word = blank < 0 ? line : line.left(blank);
    const QByteArray argument = blank < 0 ? QByteArray() : line.mid(blank + 1);

    Message m;
    if (word == "Show" && blank < 0) {
        m.kind = Kind::Show;
    } else if (word == "Ack" && blank < 0) {
        m.kind = Kind::Ack;
    } else if (word == "HelpFile") {
        m.kind = Kind::HelpFile;
        m.helpFile = QString::fromUtf8(QByteArray::fromPercentEncoding(argument));
    } else if (word == "Shown") {
        bool ok = false;
        m.window = argument.toULongLong(&ok);
        if (ok)
            m.kind = Kind::Shown;
    } else if (word == "Apply") {
        bool ok = false;
        m.rawValue = argument.toLongLong(&ok);
        if (ok)
            m.kind = Kind::Apply;
    }
    return m;
}

}
