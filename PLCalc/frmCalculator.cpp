/*
 * Lays out the calculator's buttons and display on a window of fixed size and works m_engine
 * through them. Mouse clicks, the window system's keys and those given to typeKey lead to a
 * button's clicked signal, and so to buttonClick, which shows the press, runs the action,
 * refreshes the display and gives the focus back to cmdDummy. Keys get there through the event
 * filter installed on the buttons, which is why one of them must hold the focus. The object
 * outlives its closing: load prepares each new opening, and closeEvent ends it with the position
 * saved and Unloaded emitted.
 */
#include "PLCalc/frmCalculator.h"

#include "platform/com/CalcProtocol.h"
#include "platform/registry/ConfigFolder.h"
#include "platform/registry/PrivateProfile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/KeyboardTaken.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include <cmath>
#include <limits>

namespace {

constexpr int TwipsPerPixel = 15;
// In twips, as are the positions and sizes in the constructor: 3660 by 3600 makes 244 by 240
// pixels.
constexpr int ClientWidth = 3660;
constexpr int ClientHeight = 3600;
// The least time, in milliseconds, that a button is seen pressed.
constexpr int PressedLookMs = 30;
// The window's topic in the help file; the focus holder carries it too.
constexpr int HelpContext = 1500;
const QString FontFamily = QStringLiteral("Liberation Sans");
const QString PositionSection = QStringLiteral("Calculator Position");
const QString AppTitle = QStringLiteral("PLCalc");

int px(int twips)
{
    // The remainder is dropped: the 1300 twips of the 0 button become 86 pixels.
    return twips / TwipsPerPixel;
}

}

frmCalculator::frmCalculator(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Marlune Calculator"));
    setFixedSize(px(ClientWidth), px(ClientHeight));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    // Created first so that it comes first in the tab order; it lies below the
    // client area and only ever holds the focus.
    cmdDummy = addButton("cmdDummy", QStringLiteral("dummy"), 105, 3750, 855, 525, 6.75, false);

    // The sunken frame of the display, made before pnlVal so that it lies beneath it. It takes 228
    // by 23 pixels at 8, 2; pnlVal takes 226 by 21 at 9, 3, one pixel inside on each side.
    auto *label2 = new QLabel(this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(px(120), px(30), px(3420), px(345));
    label2->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    pnlVal = new QLabel(this);
    pnlVal->setObjectName(QStringLiteral("pnlVal"));
    pnlVal->setGeometry(px(135), px(45), px(3390), px(315));
    QFont displayFont(FontFamily);
    displayFont.setPointSizeF(9.75);
    pnlVal->setFont(displayFont);
    pnlVal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Left edges of the five columns and top edges of the five rows.
    const int col[] = {135, 840, 1545, 2235, 2940};
    const int row[] = {570, 1170, 1770, 2370, 2970};
    constexpr int w = 615, h = 525;

    cmdCancel = addButton("cmdCancel", QStringLiteral("C"), col[0], row[0], w, h, 9.75, true);
    cmdPercent = addButton("cmdPercent", QStringLiteral("%"), col[1], row[0], w, h, 15, false);
    cmdDivide = addButton("cmdDivide", QStringLiteral("/"), col[2], row[0], w, h, 15, true);
    cmdMultiply = addButton("cmdMultiply", QStringLiteral("*"), col[3], row[0], w, h, 21.75, false);
    cmdSubtract = addButton("cmdSubtract", QStringLiteral("-"), col[4], row[0], w, h, 21.75, false);
    cmdCancelEntry = addButton("cmdCancelEntry", QStringLiteral("CE"), col[0], row[1], w, h, 9.75, true);
    cmdAdd = addButton("cmdAdd", QStringLiteral("+"), col[4], row[1], w, h, 18, false);
    cmdBack = addButton("cmdBack", QStringLiteral("Back"), col[0], row[2], w, h, 9.75, true);
    cmdSignChange = addButton("cmdSignChange", QStringLiteral("+/-"), col[4], row[2], w, h, 12, true);
    // Two rows high: 2370 + 1125 ends at 3495, as the bottom row does with 2970 + 525.
    cmdEquals = addButton("cmdEquals", QStringLiteral("="), col[4], row[3], w, 1125, 18, false);
    cmdApply = addButton("cmdApply", QStringLiteral("Apply"), 60, row[4], 735, h, 9.75, true);
    cmdDecimal = addButton("cmdDecimal", QStringLiteral("."), col[3], row[4], w, h, 13.5, true);

    for (int d = 0; d <= 9; ++d) {
        // The digits 1 to 9 fill columns 1 to 3 from row 3 upwards: 5 gives col[2] and row[2], 9
        // gives col[3] and row[1]. 0 stands below them, across two columns.
        const int left = d == 0 ? col[1] : col[1 + (d - 1) % 3];
        const int top = d == 0 ? row[4] : row[3 - (d - 1) / 3];
        cmdNumber[d] = addButton("cmdNumber", QString::number(d), left, top, d == 0 ? 1300 : w, h,
                                 9.75, true);
        cmdNumber[d]->setProperty("Index", d);
        // The digit is captured by value, since the action outlives the loop.
        connectButton(cmdNumber[d], [this, d] { m_engine.digit(d); });
    }

    connectButton(cmdCancel, [this] { m_engine.clear(); });
    connectButton(cmdPercent, [this] { m_engine.percent(); });
    connectButton(cmdDivide, [this] { m_engine.operatorKey('/'); });
    connectButton(cmdMultiply, [this] { m_engine.operatorKey('*'); });
    connectButton(cmdSubtract, [this] { m_engine.operatorKey('-'); });
    connectButton(cmdAdd, [this] { m_engine.operatorKey('+'); });
    connectButton(cmdEquals, [this] { m_engine.operatorKey('='); });
    connectButton(cmdCancelEntry, [this] { m_engine.clearEntry(); });
    connectButton(cmdBack, [this] { m_engine.back(); });
    connectButton(cmdSignChange, [this] { m_engine.signChange(); });
    connectButton(cmdDecimal, [this] { m_engine.decimalPoint(); });
    // The slots run within the click, so buttonClick goes on only when they have returned.
    connectButton(cmdApply, [this] { emit Apply(m_engine.applyValue()); });
    // Reachable only from the keyboard (Space while it holds the focus).
    connect(cmdDummy, &QPushButton::clicked, cmdEquals, &QPushButton::click);

    connect(&m_engine, &CalcEngine::beep, this, &frmCalculator::Beep);
    connect(&m_engine, &CalcEngine::message, this, &frmCalculator::showMessage);
    connect(this, &frmCalculator::Beep, this, [] { QApplication::beep(); });

    refreshDisplay();
}

frmCalculator::~frmCalculator() = default;

QPushButton *frmCalculator::addButton(const char *name, const QString &caption, int left, int top,
                                      int width, int height, double pointSize, bool bold)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(px(left), px(top), px(width), px(height));
    QFont font(FontFamily);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    button->setFont(font);
    // The button with the focus gets the keys; the filter lets the window act on them first.
    button->installEventFilter(this);
    return button;
}

void frmCalculator::connectButton(QPushButton *button, std::function<void()> action)
{
    connect(button, &QPushButton::clicked, this,
            [this, button, action = std::move(action)] { buttonClick(button, action); });
}

void frmCalculator::buttonClick(QPushButton *button, const std::function<void()> &action)
{
    showButtonPress(button, false);
    action();
    refreshDisplay();
    // Otherwise the clicked button would keep the focus, and the next Space would press it again.
    cmdDummy->setFocus();
    showButtonPress(button, true);
}

// Called in pairs around an action: the first call starts m_pressTime and notes in
// m_alreadyPressed whether the button was down, the second reads both. A button that was already
// down is neither drawn nor raised here.
void frmCalculator::showButtonPress(QPushButton *button, bool release)
{
    if (!release) {
        m_pressTime.start();
        m_alreadyPressed = button->isDown();
        if (m_alreadyPressed)
            return;
        button->setDown(true);
        // Painted at once, because an ordinary update would wait for the event loop, which gets
        // its turn only after the click.
        button->repaint();
        return;
    }
    if (!m_alreadyPressed) {
        // Only the rest of the time is slept: after an action of 10 ms another 20, after one of 30
        // ms or more nothing.
        const qint64 left = PressedLookMs - m_pressTime.elapsed();
        if (left > 0)
            QThread::msleep(static_cast<unsigned long>(left));
        button->setDown(false);
    }
    m_alreadyPressed = false;
}

void frmCalculator::refreshDisplay()
{
    pnlVal->setText(m_engine.display());
}

void frmCalculator::showMessage(CalcEngine::Message which)
{
    // Shown in the middle of an operation: the display shows what the
    // engine holds at that moment.
    refreshDisplay();
    // On a division by zero the display still holds the zero divisor; on an overflow the engine
    // has already reset, so it reads "0." behind the box.
    if (which == CalcEngine::Message::DivideByZero)
        MsgBox(QStringLiteral("Attempt to divide by 0, operation not performed."), vbOKOnly,
               AppTitle);
    else if (which == CalcEngine::Message::TooManyDigits)
        MsgBox(QStringLiteral("The result of the operation has more digits than the display can show, operation "
                              "not performed."),
               vbOKOnly | vbExclamation, AppTitle);
    else
        MsgBox(QStringLiteral("The result of the operation overflowed the display."),
               vbOKOnly | vbExclamation, AppTitle);
}

bool frmCalculator::eventFilter(QObject *watched, QEvent *event)
{
    // The window sees every key before its buttons; the button still gets it.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // With no help file set, F1 goes on to the button like any other key without text.
        if (key->key() == Qt::Key_F1 && !m_helpFile.isEmpty()) {
            ShowHelpTopic(m_helpFile, HelpContext);
            return true;
        }
        // Tab carries a text but is left to move the focus. Keys without text, such as Shift or
        // the arrows, would otherwise have no first character to read.
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && !key->text().isEmpty())
            formKeyPress(key->text().at(0));
    }
    return QWidget::eventFilter(watched, event);
}

void frmCalculator::formKeyPress(QChar character)
{
    // 27 is Esc.
    if (character == QChar(27))
        close();
    processKey(character);
}

void frmCalculator::processKey(QChar character)
{
    // A character outside Latin-1 becomes 0, which matches no button and so beeps. 8 and 13 below
    // are Backspace and Enter.
    const char c = character.toLatin1();
    QPushButton *target = nullptr;
    if (c >= '0' && c <= '9') {
        target = cmdNumber[c - '0'];
    } else {
        switch (c) {
        case 8: target = cmdBack; break;
        case 13:
        case '=': target = cmdEquals; break;
        case '%': target = cmdPercent; break;
        case '*': target = cmdMultiply; break;
        case '+': target = cmdAdd; break;
        case '-': target = cmdSubtract; break;
        case '.': target = cmdDecimal; break;
        case '/': target = cmdDivide; break;
        case 'A':
        case 'a': target = cmdApply; break;
        case 'C':
        case 'c': target = cmdCancel; break;
        case 'E':
        case 'e': target = cmdCancelEntry; break;
        case 'P':
        case 'p': target = cmdSignChange; break;
        default: break;
        }
    }
    if (target)
        target->click();
    else
        emit Beep();
}

void frmCalculator::typeKeys(const QString &keys)
{
    for (QChar ch : keys)
        typeKey(ch.unicode());
}

// Types one character code, or HelpKey for F1, as a press and a release. Both are sent to the
// native window rather than to a button, so Qt passes them to the control with the focus and they
// take the same way through eventFilter as real keys. They are sent, not posted: when this
// returns, the key has had its effect, which CalculatorServer::TypeSent relies on for its order.
void frmCalculator::typeKey(quint32 typed)
{
    if (typed == 0)
        return;
    int key = 0;
    QString text;
    if (typed == CalcProtocol::HelpKey) {
        key = Qt::Key_F1;
    } else {
        text = QString::fromUcs4(reinterpret_cast<const char32_t *>(&typed), 1);
        // Qt names letter keys by their capitals: "a" (97) gets key 65, while its text stays "a".
        key = text.toUpper().at(0).unicode();
        // These control characters have key codes of their own in Qt, different from the character
        // values.
        switch (typed) {
        case 8: key = Qt::Key_Backspace; break;
        case 9: key = Qt::Key_Tab; break;
        case 13: key = Qt::Key_Return; break;
        case 27: key = Qt::Key_Escape; break;
        default: break;
        }
    }
    // A message box of its own in front takes it, else the window (the
    // control it gives the focus to).
    QWidget *modal = QApplication::activeModalWidget();
    // With no message box and the window not loaded, the key is dropped.
    QWidget *to = modal ? modal : m_loaded ? this : nullptr;
    if (!to || !to->windowHandle())
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(to->windowHandle(), &press);
    // Asked for again, since handling the press may have closed the target.
    if (to->windowHandle())
        QCoreApplication::sendEvent(to->windowHandle(), &release);
}

bool frmCalculator::event(QEvent *event)
{
    // Also on coming back from another window, so that typing works without a click first.
    if (event->type() == QEvent::WindowActivate)
        cmdDummy->setFocus();
    return QWidget::event(event);
}

void frmCalculator::showCalculator(quint32 time)
{
    // A window that is already open keeps its place and its calculation; it is only restored if
    // minimized and brought to the front.
    if (!m_loaded)
        load();
    showNormal();
    KeyboardTaken::ToFront(this, time);
}

QString frmCalculator::iniFileName()
{
    return windowsDirectory() + QStringLiteral("/Pelrik99.ini");
}

// Places the window where it was last closed, or in the middle of the primary screen, and starts a
// new calculation. It must run before the window is shown, and again after each close.
void frmCalculator::load()
{
    const QString ini = iniFileName();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The frame's size once the window has been shown; its client area's
    // before then.
    const QSize outer = frameGeometry().size();
    // The furthest the left edge may go, in twips: a screen of 1920 pixels and a window of 244
    // leave 1676, or 25140 twips.
    const int spareWidth = (screen.width() - outer.width()) * TwipsPerPixel;
    const int spareHeight = (screen.height() - outer.height()) * TwipsPerPixel;

    // Positions are 16-bit values; one that does not fit counts as missing.
    // The window is kept within the screen on every side.
    auto position = [&ini](const QString &key, int spare) {
        // The default when nothing is stored: half of 25140 is 12570, which is 838 pixels from the
        // left.
        const int centred = static_cast<int>(std::lrint(spare / 2.0));
        int value = GetPrivateProfileInt(PositionSection, key, centred, ini);
        if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
            value = centred;
        // With 25140 to spare, a stored 30000 becomes 25140 and a negative value 0. The lower
        // bound is applied last, so a window larger than the screen starts at 0.
        return std::max(0, std::min(value, spare));
    };
    const int left = position(QStringLiteral("Left"), spareWidth);
    const int top = position(QStringLiteral("Top"), spareHeight);
    // The stored position is the frame's: moved before the window exists,
    // or once its frame is known, the frame goes there.
    move(left / TwipsPerPixel, top / TwipsPerPixel);

    // The engine still holds the state from before the last close.
    m_engine.reset();
    refreshDisplay();
    // The keys typed for it go there from the start, before it has the keyboard.
    cmdDummy->setFocus();
    m_loaded = true;
}

void frmCalculator::savePosition()
{
    // A minimized or maximized window's frame is not where it should reopen, so the position
    // stored earlier stays.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    const QString ini = iniFileName();
    // Stored in twips, as load reads it: 838 pixels are written as 12570 and come back as 838.
    const QPoint at = frameGeometry().topLeft() * TwipsPerPixel;
    WritePrivateProfileString(PositionSection, QStringLiteral("Left"), QString::number(at.x()), ini);
    WritePrivateProfileString(PositionSection, QStringLiteral("Top"), QString::number(at.y()), ini);
}

void frmCalculator::closeEvent(QCloseEvent *event)
{
    if (m_loaded) {
        savePosition();
        // Cleared before the signal, so a slot that closes the window again causes no second save,
        // and Unloaded goes out once for each load.
        m_loaded = false;
        emit Unloaded();
    }
    QWidget::closeEvent(event);
}
