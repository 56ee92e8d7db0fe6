/*
 * Walks a widget tree and returns a line of text for each layout fault, so an empty list means
 * that none was found. LayoutFaults gathers the root and its visible descendants and hands each to
 * two checks: CheckText compares the room a widget has with what its own text needs, and
 * CheckPlacement compares a widget's direct children with it and with each other. Both append to
 * one list passed by reference. Sizes are read as they stand at the call, so the window must be
 * shown and laid out first.
 */
#pragma once

// What a person sees wrong in a window's layout, measured from the widgets'
// text metrics and geometry: a text cut off (a caption, a button's or a
// check box's text, a frame's title, a list's widest item, what a box shows
// at its widest), a question whose Yes and No stand apart, a list that
// drops down over the screen, widgets that overlap a neighbour or stick out
// of their parent, panels that need sideways scrolling, and tab folders'
// cut captions. Only widgets shown now are looked at.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

#if __has_include("platform/ui/TabFolder.h")
#include "platform/ui/TabFolder.h"
// Guards the TabFolder branch of CheckText, so that the header still compiles where that class is
// not on the include path.
#define LAYOUT_FAULTS_TAB_FOLDER 1
#endif

namespace LayoutFaultsDetail {

// Names a widget by the object names from below its window down to itself, then its class:
// "panel/ok (QPushButton)". Unnamed widgets add nothing to the path, so an unnamed label in that
// panel reads "panel (QLabel)".
inline QString Describe(const QWidget *widget)
{
    QStringList path;
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            path.prepend(w->objectName());
    return QStringLiteral("%1 (%2)").arg(path.join(QLatin1Char('/')), QString::fromLatin1(widget->metaObject()->className()));
}

// Parts that belong to a compound control, laid out by it.
inline bool IsInsideControl(const QWidget *widget)
{
    // Starts at the parent, so a combo box does not count as inside itself and still gets its own
    // text check.
    for (const QWidget *w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QComboBox *>(w) || w->inherits("KivControl") || w->inherits("QAbstractSpinBox"))
            return true;
    return false;
}

// Keeps Qt's own helpers out of the placement check; a focus frame or a size grip lies over other
// widgets by design.
inline bool IsQtInternal(const QWidget *widget)
{
    return widget->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QScrollBar *>(widget) ||
           widget->inherits("QFocusFrame") || widget->inherits("QRubberBand") || widget->inherits("QSizeGrip");
}

// The first branch that fits the widget's kind does the measuring and returns; a widget of no
// listed kind reports nothing.
inline void CheckText(const QWidget *widget, QStringList &faults)
{
    const auto cut = [&](const QString &text, int need, int have) {
        faults << QStringLiteral("%1: \"%2\" is cut (needs %3 px, has %4)")
                      .arg(Describe(widget), text.left(60)).arg(need).arg(have);
    };
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const QString text = label->text();
        // Rich text is passed over, since plain font metrics would measure its tags as well.
        if (text.isEmpty() || Qt::mightBeRichText(text))
            return;
        // contentsRect leaves out the frame but not the label's own margin, which is taken off
        // each side here.
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        const QFontMetrics metrics = label->fontMetrics();
        if (label->wordWrap()) {
            // Wrapping breaks between words, so one too wide for the line is cut even where the
            // height suffices.
            for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                if (metrics.horizontalAdvance(word) > room.width())
                    cut(word, metrics.horizontalAdvance(word), room.width());
            // heightForWidth takes and gives whole-widget sizes, margins included, hence the
            // label's full width and height rather than room.
            const int need = label->heightForWidth(label->width());
            if (need > label->height())
                cut(text, need, label->height());
        } else {
            // With TextShowMnemonic the ampersand that marks a shortcut takes no width. Two pixels
            // of missing height are tolerated below.
            const QSize need = metrics.size(Qt::TextShowMnemonic, text);
            if (need.width() > room.width())
                cut(text, need.width(), room.width());
            else if (need.height() > room.height() + 2)
                cut(text, need.height(), room.height());
        }
        return;
    }
    if (const auto *frame = qobject_cast<const QGroupBox *>(widget)) {
        const int need = frame->fontMetrics().horizontalAdvance(frame->title()) + 16;
        if (!frame->title().isEmpty() && need > frame->width())
            cut(frame->title(), need, frame->width());
        return;
    }
    if (qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget)) {
        // The size hint of these two includes the indicator and its gap, so it compares directly
        // with the width.
        const auto *button = static_cast<const QAbstractButton *>(widget);
        if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
            cut(button->text(), button->sizeHint().width(), button->width());
        return;
    }
    if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int iconRoom = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        // A 60 px caption with a margin of 6 and a 16 px icon needs 60 + 6 + 20 = 86 px.
        const int need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() + margin + iconRoom;
        if (!button->text().isEmpty() && need > button->width())
            cut(button->text(), need, button->width());
        return;
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // initFrom fills in the general widget state but not these two, and the style may place
        // the edit field by them.
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const int room =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        for (int i = 0; i < combo->count(); ++i) {
            const int need = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
            if (need > room) {
                cut(combo->itemText(i), need, room);
                // One report per box is enough: it names the first item that does not fit, which
                // need not be the widest.
                break;
            }
        }
        // A popup list shows every entry, up to the screen's height.
        const bool popup = combo->style()->styleHint(QStyle::SH_ComboBox_Popup, &option, combo);
        // Under a popup style 12 entries pass and 13 are reported.
        if ((popup && combo->count() > 12) || combo->maxVisibleItems() > 20)
            faults << Describe(widget) + QStringLiteral(": drops down over the screen");
        return;
    }
    if (const auto *box = qobject_cast<const QLineEdit *>(widget)) {
        // What it shows at its widest: every blank place of a mask a digit.
        QString sample = box->text();
        sample.replace(QLatin1Char(' '), QLatin1Char('0'));
        if (sample.isEmpty() || box->echoMode() != QLineEdit::Normal)
            return;
        QLineEdit plain;
        plain.setFont(box->font());
        // A plain line edit's hint is 17 times the width of "x" plus frame and margins, so the
        // subtraction leaves the latter. With an "x" of 7 px and a hint of 127, chrome is 127 -
        // 119 = 8.
        const int chrome = plain.sizeHint().width() - plain.fontMetrics().horizontalAdvance(QLatin1Char('x')) * 17;
        const int need = box->fontMetrics().horizontalAdvance(sample) + chrome;
        if (need > box->width())
            cut(sample, need, box->width());
        return;
    }
#ifdef LAYOUT_FAULTS_TAB_FOLDER
    if (const auto *tabs = qobject_cast<const TabFolder *>(widget)) {
        // A tab shows its picture's room, then its caption, in the strip's type.
        const QWidget *strip = tabs->findChild<QWidget *>(QStringLiteral("tabStrip"));
        const QFontMetrics metrics = strip ? strip->fontMetrics() : tabs->fontMetrics();
        for (int i = 0; i < tabs->TabCount(); ++i) {
            const QRect tab = tabs->TabRect(i);
            // The fixed allowances come to 21 px, so a tab 100 px wide has 79 for its caption.
            const int have = tab.width() - 16 - 2 - 2 - 1;
            const int need = metrics.horizontalAdvance(tabs->TabCaption(i));
            if (need > have || metrics.height() > tab.height())
                cut(tabs->TabCaption(i), need, have);
            if (!tabs->rect().contains(tab))
                faults << QStringLiteral("%1: tab \"%2\" stands outside its folder").arg(Describe(widget), tabs->TabCaption(i));
        }
        return;
    }
#endif
    if (widget->inherits("YesNo")) {
        const int need = widget->sizeHint().width();
        if (need > widget->width())
            cut(QStringLiteral("Yes No"), need, widget->width());
        else if (widget->width() > need * 3 / 2)
            faults << QStringLiteral("%1: Yes and No stand %2 px apart").arg(Describe(widget)).arg(widget->width());
    }
}

// Looks at direct children alone; deeper ones get their turn when LayoutFaults passes in their own
// parent.
inline void CheckPlacement(const QWidget *parent, bool outsideParent, QStringList &faults)
{
    if (qobject_cast<const QAbstractScrollArea *>(parent) || IsInsideControl(parent) ||
        qobject_cast<const QComboBox *>(parent) || parent->inherits("KivControl"))
        return;
    // True for a scroll area's viewport, whose page may rightly be larger than it; overlaps among
    // its children still count.
    const bool scrolls = parent->parentWidget() && qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
    QList<const QWidget *> shown;
    for (const QObject *child : parent->children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        if (widget && widget->isVisible() && !widget->isWindow() && !IsQtInternal(widget) && !widget->size().isEmpty())
            shown << widget;
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QRect a = shown[i]->geometry();
        // A child's geometry is in its parent's coordinates, as is rect(), so no mapping is
        // needed.
        if (outsideParent && !scrolls && !parent->rect().contains(a))
            faults << QStringLiteral("%1: sticks out of %2").arg(Describe(shown[i]), Describe(parent));
        // Starting at i + 1 reports each pair once. Widgets that merely touch pass: one covering x
        // 0 to 9 does not intersect one starting at 10.
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (a.intersects(shown[j]->geometry()))
                faults << QStringLiteral("%1 overlaps %2").arg(Describe(shown[i]), Describe(shown[j]));
    }
}

} // namespace LayoutFaultsDetail

// `outsideParent` false: a widget may stand outside its parent (a sheet that
// scrolls by moving and cutting itself).
inline QStringList LayoutFaults(const QWidget *root, bool outsideParent = true)
{
    using namespace LayoutFaultsDetail;
    QStringList faults;
    QList<const QWidget *> widgets{root};
    for (const QWidget *w : root->findChildren<const QWidget *>())
        if (w->isVisible() && !w->isWindow())
            widgets << w;
    for (const QWidget *widget : std::as_const(widgets)) {
        // A compound control measures its own inner parts, except line edits, whose contents are
        // still checked.
        if (!IsInsideControl(widget) || qobject_cast<const QLineEdit *>(widget))
            CheckText(widget, faults);
        CheckPlacement(widget, outsideParent, faults);
        if (const auto *area = qobject_cast<const QScrollArea *>(widget); area && area->widget() &&
            area->widget()->width() > area->viewport()->width())
            faults << Describe(area) + QStringLiteral(": its page is wider than the window");
    }
    return faults;
}
