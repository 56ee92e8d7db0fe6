/*
 * Gives the asset forms their common way of learning what they were opened for. Each input is
 * looked up first as a Qt property set by the opener and then in the opener's context. Load writes
 * the results back into that context, narrows the data sources to the opener's rows and only then
 * runs the kit's own loading. Derived forms read their rows through Row and Field, which turn a
 * missing row into null.
 */
#include "Categories/assets/AssetForms.h"

#include "Categories/formkit/RepeatedList.h"
#include "KivControls/PicCommand.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/values/VbFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace FormKit;

AssetDetailForm::AssetDetailForm(const FormSpec &spec, QWidget *parent) : DeclaredDetailForm(spec, parent) {}

// A property that was never set comes back as an invalid QVariant. The getters below test for
// that, so a handed 0 or empty text still counts as given and is not replaced by the opener's
// value.
QVariant AssetDetailForm::Given(const char *name) const { return property(name); }

int AssetDetailForm::ParentForm() const
{
    const QVariant given = Given("ParentForm");
    return given.isValid() ? given.toInt() : Opener().settings.parentForm;
}

qint32 AssetDetailForm::ParentEntity() const
{
    const QVariant given = Given("ParentEntity");
    return given.isValid() ? qint32(given.toLongLong()) : Opener().entity;
}

qint32 AssetDetailForm::OpenerEntity() const
{
    const QVariant given = Given("Entity");
    return given.isValid() ? qint32(given.toLongLong()) : Opener().entity;
}

int AssetDetailForm::AttachmentCode() const
{
    const QVariant given = Given("AttachmentCode");
    return given.isValid() ? given.toInt() : Opener().settings.attachmentCode;
}

int AssetDetailForm::DetailNumberGiven() const
{
    const QVariant given = Given("DetailNumber");
    return given.isValid() ? given.toInt() : Opener().settings.detailNumber;
}

QString AssetDetailForm::ItemText() const
{
    const QVariant given = Given("ItemText");
    return given.isValid() ? given.toString() : Opener().itemText;
}

int AssetDetailForm::ListIndex() const
{
    const QVariant given = Given("ListIndex");
    return given.isValid() ? given.toInt() : Opener().item;
}

YesNo *AssetDetailForm::Question(const QString &name) const { return ControlAs<YesNo>(name); }
PicCommand *AssetDetailForm::Button(const QString &name) const { return ControlAs<PicCommand>(name); }
QComboBox *AssetDetailForm::Combo(const QString &name) const { return ControlAs<QComboBox>(name); }
QCheckBox *AssetDetailForm::Check(const QString &name) const { return ControlAs<QCheckBox>(name); }

QString AssetDetailForm::Narrowing(const QString &, QList<Variant> &) const { return {}; }

// The opener's inputs, the sources narrowed to its rows, then the kit's loading.
void AssetDetailForm::Load()
{
    OpenerContext context = Opener();
    // The item the form is opened for: the entity handed, else the parent's.
    context.entity = Given("Entity").isValid() ? OpenerEntity() : ParentEntity();
    // These getters fall back on the old context, so they are all read before SetOpener replaces
    // it. Afterwards OpenerEntity(), when no "Entity" was handed, gives the parent's entity stored
    // here.
    context.settings.parentForm = ParentForm();
    context.settings.attachmentCode = AttachmentCode();
    context.settings.detailNumber = DetailNumberGiven();
    if (const QVariant help = Given("HelpID"); help.isValid())
        context.settings.helpId = help.toInt();
    if (const QVariant title = Given("Title"); title.isValid())
        context.settings.title = title.toString();
    SetOpener(context);
    // A source naming the opener's numbers or parent form is the kit's to fill.
    for (const DataControlSpec &spec : Spec().data)
        if ((spec.follows.isEmpty() || !Opener().form) && !spec.source.contains(QLatin1Char('{')) &&
            spec.parentCriteria.isEmpty()) {
            // Narrowing fills the values while it builds its text, so the parameters can be set
            // only after the source. Their order must match the order of the marks in that text.
            QList<Variant> values;
            Data *data = DataControl(spec.name);
            data->setRecordSource(spec.source + Narrowing(spec.name, values));
            data->setParameters(values);
        }
    DeclaredDetailForm::Load();
    // With no opening button, a handed title wins, and a caption with a %1 mark gets the item's
    // text put in.
    if (!Opener().button && Given("Title").isValid())
        setWindowTitle(Given("Title").toString());
    else if (!Opener().button && Spec().caption.contains(QLatin1String("%1")))
        setWindowTitle(WithName(Spec().caption, ItemText()));
    // A form writing its opener's button was handed no status: the button tells.
    if (OpenerButton)
        if (auto *box = Check(Spec().completeBox))
            box->setChecked(GivenStatus() == DetailComplete);
}

bool AssetDetailForm::ItemFirstShown(RepeatedList &list)
{
    list.DataControl()->UpdateRecord();
    return true;
}

Recordset *AssetDetailForm::Row(const QString &dataControl) const
{
    Data *data = DataControl(dataControl);
    // A recordset can be open without a current row, its position then being negative. The pointer
    // returned is borrowed from the data control, so callers should fetch it when needed and not
    // keep it.
    if (!data || !data->Recordset() || data->Recordset()->AbsolutePosition() < 0)
        return nullptr;
    return data->Recordset().get();
}

Variant AssetDetailForm::Field(const QString &dataControl, const QString &field) const
{
    Recordset *row = Row(dataControl);
    // No row and an empty field both read as null, so use Row where the difference matters.
    return row ? row->value(field) : Variant::null();
}

bool AssetDetailForm::PriorYearRow(const QString &dataControl) const
{
    // The null test comes before CBool, so a missing row or an unset flag counts as not from the
    // prior year.
    const Variant proformaed = Field(dataControl, QStringLiteral("Proformaed"));
    return !proformaed.isNull() && CBool(proformaed);
}

int AssetDetailForm::GivenStatus() const
{
    if (OpenerButton)
        return int(StoredControls::Value(OpenerButton).toLong());
    return DetailStatus();
}
