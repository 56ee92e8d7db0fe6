#include "Categories/formkit/ControlFactory.h"

#include "Categories/formkit/BoundTextBox.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/NumberBox.h"
#include "KivControls/PercentBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "platform/ui/SingleLineBox.h"
#include "platform/ui/TextWidths.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>

namespace FormKit {

namespace {

// A combo whose entries carry codes stores the code.
bool StoresCode(const ControlSpec &spec)
{
    const ComboEntries &entries = spec.entries;
    return !spec.manual && (entries.fill != ComboFill::Items || !entries.itemData.isEmpty() || !entries.codes.isEmpty());
}

// Digits and the signs a phone number is written with, and an extension.
const QRegularExpression &PhoneNumber()
{
    static const QRegularExpression number(QStringLiteral(R"(^[0-9 ()+\-./]*(([xX#]|[eE][xX][tT]\.?) *[0-9]*)?$)"));
    return number;
}

QDate LimitDate(const QString &text) { return QDate::fromString(text, QStringLiteral("MM/dd/yyyy")); }

// A text box without a declared length holds about a name or a street.
constexpr int TextBoxChars = 30;
// Lists show this many items when they drop down.
constexpr int ListItemsShown = 12;

// The room a line edit in the font takes besides its text (frame, margins),
// as its size hint gives it; measured once for each font and style.
int LineEditChrome(const QFont &font)
{
    static QHash<QString, int> kept;
    const QStyle *style = QApplication::style();
    const QString key = KeptFontKey(font) + QLatin1Char('|') + QLatin1String(style->metaObject()->className()) +
                        QString::number(quintptr(style), 16);
    if (const auto found = kept.constFind(key); found != kept.cend())
        return *found;
    QLineEdit box;
    box.setFont(font);
    const int chrome = box.sizeHint().width() - QFontMetrics(font).horizontalAdvance(QLatin1Char('x')) * 17;
    kept.insert(key, chrome);
    return chrome;
}

// The width of a text box in the control's font that shows `sample` whole:
// a box scrolls its text unless the text as laid out (in fractions of a
// pixel at any scale), the glyphs reaching beyond their advance and the
// cursor all fit within its margins.
int BoxWidth(const QWidget *control, const QString &sample)
{
    const QFontMetricsF exact(control->font());
    const int chrome = LineEditChrome(control->font());
    const qreal overhang = std::max<qreal>(0, -exact.minLeftBearing()) + std::max<qreal>(0, -exact.minRightBearing());
    const int cursor = 1;
    return int(std::ceil(exact.horizontalAdvance(sample) + overhang)) + cursor + chrome + 1;
}

// The sample an entry box shows at its widest: its empty mask ("  /  /    ")
// with every place a digit.
QString MaskSample(const QWidget *control)
{
    const auto *box = control->findChild<const QLineEdit *>();
    QString sample = box ? box->text() : QString();
    sample.replace(QLatin1Char(' '), QLatin1Char('0')).replace(QLatin1Char('_'), QLatin1Char('0'));
    return sample;
}

QString AmountSample(const ControlSpec &spec)
{
    const double widest = spec.amount.integerDigits > 0 ? std::pow(10.0, spec.amount.integerDigits) - 1 : 999999999;
    const AmountLimits &limits = spec.amount.limits;
    const double largest = std::max(std::abs(limits.max.value_or(widest)), std::abs(limits.min.value_or(0)));
    QString digits = QString::number(qint64(largest));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return QStringLiteral("-$") + digits + (spec.amount.wholeDollars ? QString() : QStringLiteral(".00"));
}

QWidget *MakeWidget(const ControlSpec &spec, QWidget *parent)
{
    switch (spec.kind) {
    case Kind::Text: {
        auto *box = new BoundTextBox(parent);
        if (spec.maxLength > 0)
            box->setMaxLength(spec.maxLength);
        box->SetCaretHome(spec.caretHome);
        if (spec.phone)
            TakeOnly(box, PhoneNumber(), QStringLiteral("'%1' is not a phone number."));
        return box;
    }
    case Kind::YesNo: {
        auto *question = new YesNo(parent);
        question->SetYesText(spec.yesNo.yes);
        question->SetNoText(spec.yesNo.no);
        return question;
    }
    case Kind::Date: {
        auto *date = new DateBox(parent);
        date->SetStyle(spec.dateStyle == DateStyle::Full        ? KivControls::mmddyyyy
                       : spec.dateStyle == DateStyle::MonthYear ? KivControls::mmyy
                                                                : KivControls::mmddyy);
        date->SetAllowVarious(spec.dateStyle == DateStyle::Various);
        if (!spec.dates.min.isEmpty())
            date->SetMinDate(LimitDate(spec.dates.min));
        if (!spec.dates.max.isEmpty())
            date->SetMaxDate(LimitDate(spec.dates.max));
        return date;
    }
    case Kind::Number: {
        auto *number = new NumberBox(parent);
        number->SetStyle(spec.numberStyle);
        return number;
    }
    case Kind::Currency: {
        auto *amount = new CurrencyBox(parent);
        // Whole dollars: cents may be typed and are rounded away as the box
        // is left; without places for them the point was refused and the
        // cents typed after it joined the dollars (14.5 became 145).
        if (spec.amount.wholeDollars)
            amount->SetAllowRounding(true);
        if (spec.amount.integerDigits > 0)
            amount->SetNumIntDigits(spec.amount.integerDigits);
        if (spec.amount.limits.min)
            amount->SetMinValue(Currency::fromDouble(*spec.amount.limits.min));
        if (spec.amount.limits.max)
            amount->SetMaxValue(Currency::fromDouble(*spec.amount.limits.max));
        return amount;
    }
    case Kind::Percent: {
        auto *percent = new PercentBox(parent);
        percent->SetComplement(spec.complement);
        return percent;
    }
    case Kind::Combo: {
        if (StoresCode(spec)) {
            auto *coded = new BoundCodeCombo(parent);
            DropDownBelow(coded);
            if (spec.entries.fill == ComboFill::Items)
                coded->Fill(spec, nullptr);
            return coded;
        }
        auto *combo = new QComboBox(parent);
        DropDownBelow(combo);
        // A list its form fills at run time is as wide as its declared characters.
        if (spec.chars > 0) {
            combo->setMinimumContentsLength(spec.chars);
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        }
        combo->addItems(spec.entries.items);
        for (int i = 0; i < spec.entries.itemData.size() && i < combo->count(); ++i)
            combo->setItemData(i, spec.entries.itemData[i]);
        for (int i = 0; i < spec.entries.codes.size() && i < combo->count(); ++i)
            combo->setItemData(i, spec.entries.codes[i]);
        combo->setCurrentIndex(-1);
        return combo;
    }
    case Kind::State: {
        auto *combo = new BoundStateCombo(parent);
        DropDownBelow(combo);
        return combo;
    }
    case Kind::EditCombo: {
        auto *combo = new BoundComboBox(parent);
        DropDownBelow(combo);
        combo->addItems(spec.entries.items);
        if (spec.maxLength > 0)
            combo->lineEdit()->setMaxLength(spec.maxLength);
        combo->setCurrentIndex(-1);
        return combo;
    }
    case Kind::Detail: {
        auto *button = new PicCommand(parent);
        button->SetCaption(spec.caption);
        return button;
    }
    case Kind::Check:
        return new QCheckBox(spec.caption, parent);
    case Kind::Options:
        return new BoundOptions(spec.entries.items, spec.entries.itemData, parent);
    case Kind::Label: {
        auto *label = new QLabel(spec.caption, parent);
        label->setWordWrap(true);
        return label;
    }
    }
    return nullptr;
}

// The application's style, except that a list drops down below its box as a
// plain list. One for every list of the process.
class ListBelowStyle : public QProxyStyle {
public:
    ListBelowStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle *ListBelow()
{
    static QStyle *const style = new ListBelowStyle;
    return style;
}

} // namespace

void DropDownBelow(QComboBox *combo)
{
    combo->setMaxVisibleItems(ListItemsShown);
    combo->setStyle(ListBelow());
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

QWidget *CreateControl(const ControlSpec &spec, QWidget *parent)
{
    QWidget *control = MakeWidget(spec, parent);
    control->setObjectName(spec.name);
    if (spec.index >= 0)
        control->setProperty("Index", spec.index);
    control->setProperty("Tag", spec.tag);
    if (!spec.field.isEmpty() && !spec.manual)
        control->setProperty("DataField", spec.field);
    if (spec.helpId)
        control->setProperty("HelpContextID", spec.helpId);
    return control;
}

int PreferredWidth(const ControlSpec &spec, const QWidget *control)
{
    switch (spec.kind) {
    case Kind::Text: {
        const int chars = spec.chars > 0       ? spec.chars
                          : spec.maxLength > 0 ? std::min(spec.maxLength, 2 * TextBoxChars)
                                               : TextBoxChars;
        const QFontMetrics metrics(control->font());
        const int character = std::max(metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0')));
        return BoxWidth(control, QString()) + chars * character;
    }
    case Kind::Date:
    case Kind::Number:
        return BoxWidth(control, MaskSample(control));
    case Kind::Currency:
        return BoxWidth(control, AmountSample(spec));
    case Kind::Percent:
        return BoxWidth(control, QStringLiteral("100.000 %"));
    case Kind::YesNo:
    case Kind::Detail:
        return control->sizeHint().width();
    default: // lists (filled at load, or by the form), captions, check boxes
             // and groups size themselves from what they hold when laid out
        return 0;
    }
}

} // namespace FormKit
