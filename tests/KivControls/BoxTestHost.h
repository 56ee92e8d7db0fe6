#pragma once

#include "tests/KivControls/ControlTestSupport.h"
#include "platform/ui/DialogScript.h"
#include "platform/values/Variant.h"
#include "platform/values/VbError.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <ostream>
#include "tests/support/QStringPrinter.h"

// A shown, active window that holds one box and a second field to move the
// focus to, with a small key script for typing into the box:
//   plain characters are typed as they are; "{BS}", "{DEL}", "{HOME}", "{END}",
//   "{LEFT}", "{RIGHT}", "{UP}", "{DOWN}", "{ALL}" (select the whole text),
//   "{^C}", "{^V}", "{^X}" (Ctrl + letter) name other keys.
template <class Box>
class BoxTestHost {
public:
    BoxTestHost()
    {
        box = new Box(&m_window);
        box->move(10, 10);
        other = m_window.other;
        m_window.Activate();
        other->setFocus(Qt::OtherFocusReason);
    }

    // Moves the focus into the box (entering the field).
    void Enter() { box->setFocus(Qt::TabFocusReason); }
    // Moves the focus to the other field (leaving the box).
    void Leave() { other->setFocus(Qt::TabFocusReason); }

    QWidget *Focused() const { return QApplication::focusWidget(); }

    void Type(const QString &script)
    {
        for (int i = 0; i < script.size(); ++i) {
            QWidget *target = Focused();
            if (script.at(i) == QLatin1Char('{')) {
                const int end = int(script.indexOf(QLatin1Char('}'), i));
                const QString name = script.mid(i + 1, end - i - 1);
                i = end;
                Special(target, name);
            } else {
                QTest::keyClick(target, script.at(i).toLatin1());
            }
        }
    }

    static void SetClipboard(const QString &text) { QApplication::clipboard()->setText(text); }
    static QString Clipboard() { return QApplication::clipboard()->text(); }

    Box *box;
    QLineEdit *other;

private:
    static void Special(QWidget *target, const QString &name)
    {
        if (name == QLatin1String("ALL")) {
            if (auto *edit = qobject_cast<QLineEdit *>(target))
                edit->selectAll();
            return;
        }
        if (name.startsWith(QLatin1Char('^'))) {
            QTest::keyClick(target, Qt::Key(Qt::Key_A + (name.at(1).toLatin1() - 'A')), Qt::ControlModifier);
            return;
        }
        static const struct {
            const char *name;
            Qt::Key key;
        } keys[] = {{"BS", Qt::Key_Backspace}, {"DEL", Qt::Key_Delete}, {"HOME", Qt::Key_Home},
                    {"END", Qt::Key_End},      {"LEFT", Qt::Key_Left},  {"RIGHT", Qt::Key_Right},
                    {"UP", Qt::Key_Up},        {"DOWN", Qt::Key_Down}};
        for (const auto &k : keys)
            if (name == QLatin1String(k.name))
                QTest::keyClick(target, k.key);
    }

    HostWindow m_window;
};


// A value as a test reads it: "Null", "Empty", or its text.
inline QString Shown(const Variant &value)
{
    if (value.isNull())
        return QStringLiteral("Null");
    if (value.isEmpty())
        return QStringLiteral("Empty");
    return value.toString();
}

// The run-time error number a call raises, 0 when none.
inline int ErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

// IsValidInput(True) under a dialog script: valid without a box, or invalid
// with exactly `message` (exclamation icon) and the whole entry selected.
// Returns the failures as text ("" when all is as expected).
template <class Box>
QString ValidityProblems(Box &box, QLineEdit *edit, const char *message)
{
    DialogScript script;
    if (message)
        script.answer(vbOK);
    QStringList problems;
    if (box.IsValidInput(true) != (message == nullptr))
        problems << QStringLiteral("IsValidInput gave the other result");
    if (message) {
        if (script.shown().size() != 1 || script.shown()[0].text != QString::fromLatin1(message) ||
            script.shown()[0].icon != vbExclamation)
            problems << QStringLiteral("message not shown as expected");
        if (edit->selectedText() != edit->text())
            problems << QStringLiteral("entry not selected");
    }
    return problems.join(QStringLiteral("; "));
}
