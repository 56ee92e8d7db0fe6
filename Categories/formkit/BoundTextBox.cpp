/*
 * Binds Qt inputs to fields of a row: setBoundValue turns a field's value into what the widget
 * shows, and boundValue turns the widget's state back into a value, with Null for nothing chosen
 * or typed. The widgets' own change signals set the changed flag kept in BoundField. For the text
 * boxes, combos and option buttons, loading a value can set that flag too, so whoever loads has to
 * clear it afterwards. The two check box classes instead ignore signals while they load.
 */
#include "Categories/formkit/BoundTextBox.h"

#include "Categories/formkit/FormSpec.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/Resources.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/ComboTypeAhead.h"
#include "platform/ui/SingleLineBox.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>

namespace {

Variant TextOrNull(const QString &text) { return text.isEmpty() ? Variant::null() : Variant(text); }

QString ShownText(const Variant &value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

} // namespace

BoundTextBox::BoundTextBox(QWidget *parent) : QLineEdit(parent)
{
    KeepOnOneLine(this);
    connect(this, &QLineEdit::textChanged, this, [this] { setDataChanged(true); });
}

Variant BoundTextBox::boundValue() const { return TextOrNull(text()); }

void BoundTextBox::setBoundValue(const Variant &value) { SetWholeText(this, ShownText(value)); }

void BoundTextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (m_caretHome && event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        setCursorPosition(0);
}

BoundStateCombo::BoundStateCombo(QWidget *parent) : QComboBox(parent)
{
    Resources::LoadStateCodeNames(this);
    // Filling and clearing come before the connect, so a new combo starts out unchanged.
    setCurrentIndex(-1);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { setDataChanged(true); });
}

Variant BoundStateCombo::boundValue() const
{
    // Row 0 counts as no state, just as -1 does; both give Null.
    return currentIndex() > 0 ? Variant(Resources::StateFromIndex(currentIndex(), true)) : Variant::null();
}

void BoundStateCombo::setBoundValue(const Variant &value)
{
    const QString code = ShownText(value);
    setCurrentIndex(code.isEmpty() ? -1 : Resources::IndexOfState(code, true));
}

void BoundStateCombo::keyPressEvent(QKeyEvent *event)
{
    // The key is not passed on to the base class; the index change marks the value changed if a
    // state was chosen.
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        setCurrentIndex(-1);
        return;
    }
    QComboBox::keyPressEvent(event);
}

BoundComboBox::BoundComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    KeepOnOneLine(lineEdit());
    connect(this, &QComboBox::currentTextChanged, this, [this] { setDataChanged(true); });
}

Variant BoundComboBox::boundValue() const { return TextOrNull(currentText()); }

void BoundComboBox::setBoundValue(const Variant &value) { SetWholeText(lineEdit(), ShownText(value)); }

namespace {

// Indexed by the ComboTypeAhead person numbers, so the order here must follow theirs.
const char *const OwnerCodes[] = {"", "T", "S", "J"};

} // namespace

BoundCodeCombo::BoundCodeCombo(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] { setDataChanged(true); });
}

void BoundCodeCombo::Fill(const FormKit::ControlSpec &spec, CClientData *clientData)
{
    using FormKit::ComboFill;
    // Clearing the list and adding its first row move the current index, which fires the change
    // signal. The flag is saved here and put back at the end, so a refill doesn't pass for an edit
    // by the user.
    const bool wasChanged = DataChanged();
    // Must be read before the mode flags below are replaced, because boundValue decodes the old
    // rows by them. Before the first fill the value is still in m_pending.
    const Variant shown = count() > 0 ? boundValue() : m_pending;
    clear();
    m_owners = spec.entries.fill == ComboFill::Taxpayer || spec.entries.fill == ComboFill::TaxpayerBlank ||
               spec.entries.fill == ComboFill::TaxpayerJoint;
    ComboTypeAhead::MarkPersons(this, m_owners);
    m_states = spec.entries.fill == ComboFill::StateCodes;
    m_textCodes = spec.entries.fill == ComboFill::Items && !spec.entries.codes.isEmpty();
    switch (spec.entries.fill) {
    case ComboFill::Items:
        addItems(spec.entries.items);
        for (int i = 0; i < spec.entries.itemData.size() && i < count(); ++i)
            setItemData(i, spec.entries.itemData[i]);
        // Text codes go into the same item data as the numbers above, so they win where an entry
        // has both.
        for (int i = 0; i < spec.entries.codes.size() && i < count(); ++i)
            setItemData(i, spec.entries.codes[i]);
        break;
    case ComboFill::Query: {
        if (!clientData)
            break;
        auto rs = clientData->CurrentDatabase().OpenRecordset(spec.entries.itemsFrom, dbOpenSnapshot);
        // With a single column the row's position is its code: the third row is added while
        // count() is 2 and gets 2. A second column supplies the code itself.
        for (; !rs->Eof(); rs->MoveNext())
            addItem(ShownText(rs->value(0)), rs->FieldCount() > 1 ? int(Val(ShownText(rs->value(1)))) : count());
        rs->Close();
        break;
    }
    case ComboFill::Taxpayer:
    case ComboFill::TaxpayerBlank:
    case ComboFill::TaxpayerJoint:
        if (!clientData)
            break;
        addItem(clientData->TpFirst(), ComboTypeAhead::Taxpayer);
        if (clientData->IsMarried()) {
            addItem(clientData->SpFirst(), ComboTypeAhead::Spouse);
            if (spec.entries.fill == ComboFill::TaxpayerJoint)
                addItem(QStringLiteral("Joint"), ComboTypeAhead::Joint);
        }
        // The blank row comes last, and it lets the user go back to no person.
        if (spec.entries.fill != ComboFill::Taxpayer)
            addItem(QString(), ComboTypeAhead::NoPerson);
        break;
    case ComboFill::StateCodes:
        Resources::LoadStateCodes(this);
        break;
    }
    // If the fill made no rows, this puts the value back into m_pending, so it is kept for a later
    // fill.
    setBoundValue(shown);
    setDataChanged(wasChanged);
}

Variant BoundCodeCombo::boundValue() const
{
    // Without rows the loaded value is handed back untouched, so reading before the fill doesn't
    // lose it.
    if (count() == 0)
        return m_pending;
    if (currentIndex() < 0)
        return Variant::null();
    if (m_states)
        return currentIndex() > 0 ? Variant(Resources::StateFromIndex(currentIndex(), true)) : Variant::null();
    if (m_textCodes) {
        const QString code = itemData(currentIndex()).toString();
        return code.isEmpty() ? Variant::null() : Variant(code);
    }
    const int code = itemData(currentIndex()).toInt();
    // The range check also keeps the index within OwnerCodes.
    if (m_owners)
        return code > ComboTypeAhead::NoPerson && code <= ComboTypeAhead::Joint ? Variant(QString::fromLatin1(OwnerCodes[code])) : Variant::null();
    return code == -1 ? Variant::null() : Variant(code);
}

void BoundCodeCombo::setBoundValue(const Variant &value)
{
    const QString text = ShownText(value).trimmed();
    if (count() == 0) {
        m_pending = value;
        return;
    }
    if (m_states) {
        setCurrentIndex(text.isEmpty() ? -1 : Resources::IndexOfState(text, true));
        return;
    }
    if (m_textCodes) {
        int chosen = -1;
        // The first match wins. A Null value is compared as empty text and so picks an entry whose
        // code is blank, which reads back as Null.
        for (int i = 0; i < count() && chosen < 0; ++i)
            if (itemData(i).toString().trimmed().compare(text, Qt::CaseInsensitive) == 0)
                chosen = i;
        setCurrentIndex(chosen);
        return;
    }
    if (m_owners) {
        // Blank or unknown text falls to the NoPerson row. If the list lacks the row looked for,
        // findData gives -1 and nothing is chosen.
        int code = ComboTypeAhead::NoPerson;
        for (int i = ComboTypeAhead::Taxpayer; i <= ComboTypeAhead::Joint; ++i)
            if (text.compare(QLatin1String(OwnerCodes[i]), Qt::CaseInsensitive) == 0)
                code = i;
        setCurrentIndex(findData(code));
        return;
    }
    // Null picks the entry coded -1 if there is one; a value of 3 picks the entry coded 3.
    setCurrentIndex(text.isEmpty() ? findData(-1) : findData(int(Val(text))));
}

BoundOptions::BoundOptions(const QStringList &captions, const QList<int> &codes, QWidget *parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < captions.size(); ++i) {
        auto *option = new QRadioButton(captions[i], this);
        row->addWidget(option);
        m_group->addButton(option, i < codes.size() ? codes[i] : i);
    }
    row->addStretch();
    // Changing the choice toggles two buttons; only the one going on counts, so clearing the group
    // marks nothing.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            setDataChanged(true);
    });
}

Variant BoundOptions::boundValue() const
{
    return m_group->checkedButton() ? Variant(m_group->checkedId()) : Variant::null();
}

void BoundOptions::setBoundValue(const Variant &value)
{
    const QString text = ShownText(value).trimmed();
    QAbstractButton *chosen = text.isEmpty() ? nullptr : m_group->button(int(Val(text)));
    if (chosen) {
        chosen->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
    // are cleared.
    m_group->setExclusive(false);
    for (QAbstractButton *option : m_group->buttons())
        option->setChecked(false);
    m_group->setExclusive(true);
}

BoundCheckFlag::BoundCheckFlag(QCheckBox *box, QObject *parent) : QObject(parent), m_box(box)
{
    connect(box, &QCheckBox::toggled, this, [this] {
        if (!m_loading)
            setDataChanged(true);
    });
}

Variant BoundCheckFlag::boundValue() const { return Variant(m_box->isChecked() ? 1 : 0); }

void BoundCheckFlag::setBoundValue(const Variant &value)
{
    bool checked = false;
    // Text that CBool can't convert leaves the box unchecked.
    if (!value.isNull() && !value.isEmpty()) {
        try {
            checked = CBool(value);
        } catch (const VbError &) {
            checked = false;
        }
    }
    m_loading = true;
    m_box->setChecked(checked);
    m_loading = false;
}

BoundCheckCodes::BoundCheckCodes(QObject *parent) : QObject(parent) {}

void BoundCheckCodes::Add(QCheckBox *box, const QString &code)
{
    m_members.append({box, code});
    connect(box, &QCheckBox::toggled, this, [this, box](bool checked) { Toggled(box, checked); });
}

QList<QCheckBox *> BoundCheckCodes::Boxes() const
{
    QList<QCheckBox *> boxes;
    for (const Member &member : m_members)
        boxes << member.box;
    return boxes;
}

void BoundCheckCodes::Toggled(QCheckBox *box, bool checked)
{
    if (m_loading)
        return;
    // Unchecking another box calls this method again with checked false, which goes no deeper. The
    // value is worked out anew after the loop, when only this box is left checked.
    if (checked)
        for (const Member &member : std::as_const(m_members))
            if (member.box != box)
                member.box->setChecked(false);
    m_value = Variant::null();
    for (const Member &member : std::as_const(m_members))
        if (member.box->isChecked() && !member.code.isNull())
            m_value = Variant(member.code);
    setDataChanged(true);
}

Variant BoundCheckCodes::boundValue() const { return m_value; }

void BoundCheckCodes::setBoundValue(const Variant &value)
{
    m_value = value;
    const QString text = ShownText(value).trimmed();
    // Points into m_members and is compared by address below; std::as_const keeps the loops from
    // detaching the list, which would move its elements.
    const Member *chosen = nullptr;
    for (const Member &member : std::as_const(m_members))
        if (!chosen && member.code.trimmed().compare(text, Qt::CaseInsensitive) == 0)
            chosen = &member;
    m_loading = true;
    for (const Member &member : std::as_const(m_members))
        member.box->setChecked(&member == chosen);
    m_loading = false;
}
