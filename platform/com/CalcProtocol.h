#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The line protocol between the calculator program and its client, over the
// program's standard input (requests) and standard output (events). One
// message per line, ending in LF; a word, then for some one blank and an
// argument.
//
//   client -> calculator   "Show [<time>]"     show the window, bring it to the front with
//                                              the keyboard (the window system's time of
//                                              the client's request, when known); the keys
//                                              typed for it follow
//                          "Key <n>"           a key typed for it, in the order typed:
//                                              the character it types (a Unicode code
//                                              point; 0 none; 1114112 the help key)
//                          "Typed"             every key typed before its window took the
//                                              keyboard has been sent: its own follow
//                          "Drop"              the keys sent since the Show are not to
//                                              be used (its window came too late)
//                          "HelpFile <path>"   the help file (percent-encoded UTF-8)
//                          "Ack"               the client's handler of Apply returned
//   calculator -> client   "Apply <raw>"       the applied value, a currency amount as
//                                              its count of ten-thousandths
//                          "Shown <window>"    after a Show: the window has the keyboard
//                                              (its window system's id, decimal)
//                          "Took <n>"          of the keys sent since the Show, the first
//                                              n are used (before an Apply, as it closes)
//                          "Closed"            the window closed (Esc, its close box); the
//                                              keys sent after those it took are not its
//
// Apply is synchronous: after sending it the calculator reads requests until
// the Ack comes, serving any Show or HelpFile in between and keeping the
// keys for after it. The calculator ends when its standard input closes.
namespace CalcProtocol {

enum class Kind { Unknown, Show, Key, Typed, Drop, HelpFile, Ack, Apply, Shown, Took, Closed };

// The help key's "character".
constexpr quint32 HelpKey = 0x110000;

struct Message {
    Kind kind = Kind::Unknown;
    QString helpFile;    // HelpFile
    qint64 rawValue = 0; // Apply
    quint64 window = 0;  // Shown
    quint64 time = 0;    // Show
    quint64 count = 0;   // Key (the character), Took
};

inline QByteArray show(quint32 time = 0)
{
    return time ? "Show " + QByteArray::number(time) + '\n' : QByteArrayLiteral("Show\n");
}

inline QByteArray key(quint32 typed) { return "Key " + QByteArray::number(typed) + '\n'; }

inline QByteArray typed() { return QByteArrayLiteral("Typed\n"); }

inline QByteArray drop() { return QByteArrayLiteral("Drop\n"); }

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

inline QByteArray took(quint64 count) { return "Took " + QByteArray::number(count) + '\n'; }

inline QByteArray closed() { return QByteArrayLiteral("Closed\n"); }

// One line, with or without its line end.
inline Message parse(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    const qsizetype blank = line.indexOf(' ');
    const QByteArray word = blank < 0 ? line : line.left(blank);
    const QByteArray argument = blank < 0 ? QByteArray() : line.mid(blank + 1);
    const auto number = [&argument](Kind kind, quint64 &into, quint64 most, Message &m) {
        bool ok = false;
        const quint64 value = argument.toULongLong(&ok);
        if (ok && value <= most) {
            into = value;
            m.kind = kind;
        }
    };

    Message m;
    if (blank < 0) {
        static const struct {
            const char *word;
            Kind kind;
        } bare[] = {{"Show", Kind::Show}, {"Typed", Kind::Typed}, {"Drop", Kind::Drop},
                    {"Ack", Kind::Ack},   {"Closed", Kind::Closed}};
        for (const auto &b : bare)
            if (word == b.word)
                m.kind = b.kind;
    } else if (word == "HelpFile") {
        m.kind = Kind::HelpFile;
        m.helpFile = QString::fromUtf8(QByteArray::fromPercentEncoding(argument));
    } else if (word == "Show") {
        number(Kind::Show, m.time, 0xffffffffu, m);
    } else if (word == "Key") {
        number(Kind::Key, m.count, HelpKey, m);
    } else if (word == "Took") {
        number(Kind::Took, m.count, ~quint64(0), m);
    } else if (word == "Shown") {
        number(Kind::Shown, m.window, ~quint64(0), m);
    } else if (word == "Apply") {
        bool ok = false;
        m.rawValue = argument.toLongLong(&ok);
        if (ok)
            m.kind = Kind::Apply;
    }
    return m;
}

}
