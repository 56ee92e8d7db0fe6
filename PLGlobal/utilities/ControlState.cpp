/*
 * Answers whether a control of any class is shown, enabled or blank, and resets it to blank. The
 * class decides how the value is reached: some classes are recognised by name and read through
 * properties, others by a cast, and the rest through their default property. The blank test raises
 * VbError where a property is missing, and IsBlank turns that into "blank". The Tag's first letter
 * steers both jobs: E changes what blank means, and I, N and Z allow the reset.
 */
#include "PLGlobal/utilities/ControlState.h"

#include "PLGlobal/clientdata/ListControls.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "KivControls/EditBoxControl.h"
#include "platform/dao/DataBindable.h"
#include "platform/values/VbError.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QStackedWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace ControlState {

namespace {

// Compared by class name, so the class's header is not needed here.
bool IsYesNo(const QWidget *control) { return control->inherits("YesNo"); }

// A property by name; VbError 438 when the control has none.
QVariant Read(const QWidget *control, const char *name)
{
    // Qt returns an invalid QVariant for a property the object does not have, which is how a
    // missing member is noticed.
    const QVariant value = control->property(name);
    if (!value.isValid())
        ListControls::RaiseNoSuchMember(name);
    return value;
}

// The control's default property: its bound value, else its user property.
QVariant DefaultProperty(const QWidget *control)
{
    // The bound value goes first, and its Null becomes an empty string, so that callers can test
    // the text alone.
    if (const auto *bindable = dynamic_cast<const DataBindable *>(control)) {
        const Variant value = bindable->boundValue();
        return value.isNull() ? QVariant(QString()) : QVariant(value.toString());
    }
    const QMetaProperty user = control->metaObject()->userProperty();
    if (!user.isValid())
        ListControls::RaiseNoSuchMember("default property");
    return user.read(control);
}

// Unlike the read, a control without a user property is passed over here without an error.
void SetDefaultProperty(QWidget *control, const QString &text)
{
    if (auto *bindable = dynamic_cast<DataBindable *>(control)) {
        bindable->setBoundValue(Variant(text));
        return;
    }
    const QMetaProperty user = control->metaObject()->userProperty();
    if (user.isValid())
        user.write(control, text);
}

// The first matching test decides, so the order matters: the Tag comes before any class, and the
// particular classes before the default property, which raises when there is none.
bool IsBlankOrRaise(const QWidget *control)
{
    // A control tagged E is judged by its own enabled flag alone: disabled is blank, enabled is
    // filled, whatever it holds.
    if (TagLetter(control) == QLatin1Char('E'))
        return !Enabled(control);
    if (IsYesNo(control))
        return Read(control, "Value").toInt() == 0;
    // A partly checked box counts as filled.
    if (const auto *box = qobject_cast<const QCheckBox *>(control))
        return box->checkState() == Qt::Unchecked;
    // A date, number, percent or amount box by the value it keeps: Null
    // when empty; an entry it refuses changes nothing.
    if (const auto *box = qobject_cast<const EditBoxControl *>(control))
        return box->boundValue().isNull();
    // Judged by the text, so a selected item with only spaces is still blank.
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText().trimmed().isEmpty();
    if (IsDetailButton(control))
        return DetailStatus(control) == 0;
    if (control->inherits("EnumList"))
        return Read(control, "EnumCode").toString().isEmpty();
    if (const auto *text = qobject_cast<const QLineEdit *>(control))
        return text->text().trimmed().isEmpty();
    if (const auto *text = qobject_cast<const QTextEdit *>(control))
        return text->toPlainText().trimmed().isEmpty();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(control))
        return text->toPlainText().trimmed().isEmpty();
    // Option buttons and grids count as blank even when one is checked or has rows.
    if (qobject_cast<const QRadioButton *>(control) || IsGrid(control))
        return true;
    return DefaultProperty(control).toString().trimmed().isEmpty();
}

} // namespace

// Both attributes are needed: Qt marks a new widget hidden until it is first shown, and only an
// explicit show or hide call sets the other one. A control nobody has hidden therefore counts as
// visible before its form appears.
bool Visible(const QWidget *control)
{
    return !(control->testAttribute(Qt::WA_WState_ExplicitShowHide) && control->testAttribute(Qt::WA_WState_Hidden));
}

// Qt sets this attribute when the widget itself is disabled, not when its parent is, which
// isEnabled() would mix in.
bool Enabled(const QWidget *control) { return !control->testAttribute(Qt::WA_ForceDisabled); }

// Climbs from the control through its parents until a hidden one, a stacked page, the form or a
// window is met.
bool ShownOnPanel(const QWidget *control, const QWidget *form)
{
    for (const QWidget *w = control; w && w != form && !w->isWindow(); w = w->parentWidget()) {
        // The page test must come before the visibility test: Qt hides the pages that are not
        // current, and a control on such a page still counts as shown. Nothing above the page is
        // looked at.
        if (qobject_cast<const QStackedWidget *>(w->parentWidget()))
            return true;
        if (!Visible(w))
            return false;
    }
    return true;
}

QString Tag(const QWidget *control) { return control->property("Tag").toString(); }

QChar TagLetter(const QWidget *control)
{
    const QString tag = Tag(control);
    return tag.isEmpty() ? QChar() : tag.at(0).toUpper();
}

bool IsDetailButton(const QWidget *control) { return control->inherits("PicCommand"); }

int DetailStatus(const QWidget *control) { return Read(control, "DetailStatus").toInt(); }

bool IsGrid(const QWidget *control) { return control->inherits("Spread"); }

bool IsBlank(const QWidget *control)
{
    try {
        return IsBlankOrRaise(control);
    } catch (const VbError &) {
        return true;
    }
}

// Setting a value can run the control's change handlers, so a VbError caught here may come from
// them as well as from the control.
void Initialize(QWidget *control)
{
    const QChar letter = TagLetter(control);
    if (letter != QLatin1Char('I') && letter != QLatin1Char('N') && letter != QLatin1Char('Z'))
        return;
    try {
        if (IsYesNo(control)) {
            control->setProperty("Value", 0);
        } else if (IsDetailButton(control)) {
            control->setProperty("DetailStatus", 0);
        } else if (auto *box = qobject_cast<QCheckBox *>(control)) {
            box->setCheckState(Qt::Unchecked);
        } else if (auto *option = qobject_cast<QRadioButton *>(control)) {
            // The button's own setting is kept and put back, so one that was not exclusive does
            // not become so.
            const bool exclusive = option->autoExclusive();
            option->setAutoExclusive(false); // an exclusive button cannot be cleared
            option->setChecked(false);
            option->setAutoExclusive(exclusive);
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            combo->setCurrentIndex(-1);
            if (combo->isEditable()) // a drop-down list's text cannot be written
                combo->setEditText(QString());
        } else if (auto *list = qobject_cast<QListWidget *>(control)) {
            list->setCurrentRow(-1);
        } else if (IsGrid(control)) {
            // grids keep their rows
        } else if (qobject_cast<EditBoxControl *>(control)) {
            // a date, number, percent or amount box: an empty text is Null
            control->setProperty("Value", QVariant::fromValue(Variant::null()));
        } else if (auto *text = qobject_cast<QTextEdit *>(control)) {
            text->clear();
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(control)) {
            text->clear();
        } else {
            SetDefaultProperty(control, QString());
        }
    } catch (const VbError &error) {
        // A control that takes no value stays as it is; a Change handler's
        // store that failed passes.
        PassStoreFailure(error);
    }
}

QWidget *Find(const QWidget *form, const QString &name)
{
    return StoredControls::FindControl(form, name, std::nullopt);
}

} // namespace ControlState
