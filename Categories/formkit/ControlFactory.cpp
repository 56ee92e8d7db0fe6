#include "Categories/formkit/ControlFactory.h"

#include "Categories/formkit/BoundTextBox.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/NumberBox.h"
#include "KivControls/PercentBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace FormKit {

namespace {

// A combo whose entries carry codes stores the code.
bool StoresCode(const ControlSpec &spec) { return !spec.manual && (spec.fill != ComboFill::Items || !spec.itemData.isEmpty()); }

QDate LimitDate(const QString &text) { return QDate::fromString(text, QStringLiteral("MM/dd/yyyy")); }

QWidget *MakeWidget(const ControlSpec &spec, QWidget *parent)
{
    switch (spec.kind) {
    case Kind::Text: {
        auto *box = new BoundTextBox(parent);
        if (spec.maxLength > 0)
            box->setMaxLength(spec.maxLength);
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
        date->SetStyle(spec.dateStyle == DateStyle::Short       ? KivControls::mmddyy
                       : spec.dateStyle == DateStyle::MonthYear ? KivControls::mmyy
                                                                : KivControls::mmddyyyy);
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
        if (spec.wholeDollars) {
            amount->SetNumDecDigits(0);
            amount->SetAllowRounding(true);
        }
        if (spec.integerDigits > 0)
            amount->SetNumIntDigits(spec.integerDigits);
        if (spec.amounts.min)
            amount->SetMinValue(Currency::fromDouble(*spec.amounts.min));
        if (spec.amounts.max)
            amount->SetMaxValue(Currency::fromDouble(*spec.amounts.max));
        return amount;
    }
    case Kind::Percent:
        return new PercentBox(parent);
    case Kind::Combo: {
        if (StoresCode(spec)) {
            auto *coded = new BoundCodeCombo(parent);
            if (spec.fill == ComboFill::Items)
                coded->Fill(spec, nullptr);
            return coded;
        }
        auto *combo = new QComboBox(parent);
        combo->addItems(spec.items);
        for (int i = 0; i < spec.itemData.size() && i < combo->count(); ++i)
            combo->setItemData(i, spec.itemData[i]);
        combo->setCurrentIndex(-1);
        return combo;
    }
    case Kind::State:
        return new BoundStateCombo(parent);
    case Kind::EditCombo: {
        auto *combo = new BoundComboBox(parent);
        combo->addItems(spec.items);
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
        return new BoundOptions(spec.items, spec.itemData, parent);
    case Kind::Label: {
        auto *label = new QLabel(spec.caption, parent);
        label->setWordWrap(true);
        return label;
    }
    }
    return nullptr;
}

} // namespace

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

} // namespace FormKit
