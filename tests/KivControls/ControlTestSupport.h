#pragma once

// Small helpers of the controls' GUI tests: a shown, active window to host
// controls, and pixel reading of a rendered control.

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <functional>

// A shown and active window with a line edit that can take the focus away.
class HostWindow : public QWidget {
public:
    HostWindow()
    {
        resize(400, 200);
        other = new QLineEdit(this);
        other->setGeometry(300, 150, 80, 20);
    }
    // Asks the window system for the keyboard too (under X without a window
    // manager nothing else gives it), so that the wait ends once it has it.
    void Activate()
    {
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        (void)QTest::qWaitForWindowActive(this);
    }
    QLineEdit *other;
};

// Another window (a message) takes the keyboard; `meanwhile` runs while it
// has it; it closes and `window` is made active again. False when a window
// never became active.
inline bool ThroughAnotherWindow(QWidget *window, const std::function<void()> &meanwhile = {})
{
    QWidget message;
    message.show();
    QApplication::setActiveWindow(&message);
    if (!QTest::qWaitForWindowActive(&message))
        return false;
    if (meanwhile)
        meanwhile();
    message.close();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

inline QImage Shot(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A font drawn without anti-aliasing, so that text pixels have the pen colour.
inline QFont CrispFont(int points = 8)
{
    QFont font(QStringLiteral("Liberation Sans"), points);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}
