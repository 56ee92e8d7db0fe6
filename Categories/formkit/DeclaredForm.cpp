#include "Categories/formkit/DeclaredForm.h"

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/ControlFactory.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/formkit/SheetOpener.h"
#include "Categories/shell/protocol/ShellState.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/OleColor.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/utilities/CNotes.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace FormKit {

namespace {

// Prior-year values colour their box.
constexpr OleColor PriorYearColor = 0x80FFFF;

QString Key(const QString &name) { return name.toLower(); }

} // namespace

DeclaredForm::DeclaredForm(const FormSpec &spec, QWidget *parent) : QWidget(parent), m_spec(spec)
{
    setObjectName(spec.name);
    setProperty("Tag", spec.tag);
    setWindowTitle(spec.caption);
    m_notesButton = new PicCommand(this);
    m_notesButton->setObjectName(QStringLiteral("picNotes"));
    m_notesButton->SetPictureType(KivControls::Note);
    if (spec.detailNumber)
        m_notesButton->SetTag(QString::number(spec.detailNumber));
    m_notesButton->setVisible(false);
    AddControl(m_notesButton);
    connect(m_notesButton, &PicCommand::Click, this, [this] {
        Guarded("picNotes_Click", [this] {
            if (CNotes *notes = Library().Notes())
                m_notesButton->setVisible(notes->Display(this, false));
        });
    });
    for (const DataControlSpec &dataSpec : spec.data) {
        auto *data = new Data(this);
        data->setObjectName(dataSpec.name);
        data->setRecordSource(dataSpec.source);
        m_data.insert(Key(dataSpec.name), data);
    }
}

// The widgets go after this object's own parts: nothing they send while
// they go (focus leaving, a last edit) may reach the form any more.
DeclaredForm::~DeclaredForm()
{
    if (qApp)
        qApp->disconnect(this);
    for (QObject *child : findChildren<QObject *>()) {
        child->removeEventFilter(this);
        child->disconnect(this);
    }
}

Utilities &DeclaredForm::Library()
{
    Utilities *utilities = Shell::gUtilities();
    if (!utilities)
        throw VbError(91, QStringLiteral("Object variable or With block variable not set"));
    return *utilities;
}

CClientData &DeclaredForm::ClientData()
{
    CClientData *clientData = Shell::gClientData();
    if (!clientData)
        throw VbError(91, QStringLiteral("Object variable or With block variable not set"));
    return *clientData;
}

QWidget *DeclaredForm::Control(const QString &name) const
{
    if (QWidget *control = m_controls.value(Key(name)))
        return control;
    for (const auto &list : m_lists)
        if (list->Spec().list.compare(name, Qt::CaseInsensitive) == 0)
            return list->Combo();
    return findChild<QWidget *>(name);
}

QLabel *DeclaredForm::Label(const QString &name) const
{
    if (QLabel *label = m_labels.value(Key(name)))
        return label;
    return qobject_cast<QLabel *>(m_controls.value(Key(name)));
}

QWidget *DeclaredForm::Frame(const QString &name) const { return m_frames.value(Key(name)); }

Data *DeclaredForm::DataControl(const QString &name) const { return m_data.value(Key(name)); }

RepeatedList *DeclaredForm::List(const QString &name) const
{
    for (const auto &list : m_lists)
        if (list->Spec().list.compare(name, Qt::CaseInsensitive) == 0)
            return list.get();
    return nullptr;
}

void DeclaredForm::BuildPanel(const PanelSpec &panel, QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    for (const ListSpec &list : m_spec.lists)
        if (list.panel == panel.index)
            m_lists.push_back(std::make_unique<RepeatedList>(list, *this, page));

    QFormLayout *loose = nullptr; // rows outside a frame, until the next frame
    for (const ControlSpec &spec : panel.controls) {
        QFormLayout *rows = nullptr;
        if (spec.frame.isEmpty()) {
            if (!loose) {
                loose = new QFormLayout;
                layout->addLayout(loose);
            }
            rows = loose;
        } else {
            auto *frame = qobject_cast<QGroupBox *>(m_frames.value(Key(spec.frame)));
            if (!frame) {
                QString caption;
                for (const FrameSpec &f : panel.frames)
                    if (f.name == spec.frame)
                        caption = f.caption;
                frame = new QGroupBox(caption, page);
                frame->setObjectName(spec.frame);
                new QFormLayout(frame);
                layout->addWidget(frame);
                m_frames.insert(Key(spec.frame), frame);
                loose = nullptr;
            }
            rows = qobject_cast<QFormLayout *>(frame->layout());
        }
        QWidget *control = CreateControl(spec, page);
        m_order.append(control);
        m_controls.insert(Key(spec.name), control);
        AddRow(rows, spec, control);
        Bind(spec, control);
        WireDetailButton(spec, control);
        WirePriorYear(spec, control);
    }
    layout->addStretch();
    for (const ControlSpec &spec : panel.controls)
        WireShownWhen(spec);
    for (const auto &list : m_lists) {
        if (list->Spec().panel != panel.index)
            continue;
        for (QWidget *control : list->Widgets())
            AddControl(control);
        if (auto *name = qobject_cast<QLineEdit *>(Control(list->Spec().nameBox))) {
            RepeatedList *owner = list.get();
            connect(name, &QLineEdit::textEdited, owner, [owner](const QString &text) {
                if (owner->Current() >= 0)
                    owner->Combo()->SetList(owner->Current(), text);
            });
        }
    }
}

void DeclaredForm::AddRow(QFormLayout *rows, const ControlSpec &spec, QWidget *control)
{
    const bool ownCaption = spec.kind == Kind::Label || spec.kind == Kind::Check ||
                            (spec.kind == Kind::Detail && spec.label.isEmpty());
    if (ownCaption) {
        rows->addRow(control);
        return;
    }
    auto *label = new QLabel(spec.kind == Kind::Detail ? QString() : spec.caption, control->parentWidget());
    label->setObjectName(LabelName(spec));
    label->setWordWrap(true);
    label->setBuddy(control);
    m_labels.insert(Key(spec.name), label);
    m_labels.insert(Key(label->objectName()), label);
    rows->addRow(label, control);
}

void DeclaredForm::Bind(const ControlSpec &spec, QWidget *control)
{
    if (spec.data.isEmpty() || spec.manual)
        return;
    Data *data = DataControl(spec.data);
    auto *bindable = dynamic_cast<DataBindable *>(control);
    if (data && bindable)
        data->bind(bindable);
}

void DeclaredForm::WireShownWhen(const ControlSpec &spec)
{
    auto *question = ControlAs<YesNo>(spec.shownWhen.control);
    if (!question)
        return;
    const auto shownAnswer = KivControls::AnswerEnums(int(spec.shownWhen.answer));
    connect(question, &YesNo::Change, this,
            [this, question, name = spec.name, shownAnswer] { SetShown(name, question->Value() == shownAnswer); });
    if (spec.kind != Kind::Detail)
        return;
    connect(question, &YesNo::Click, this, [this, question, &spec, shownAnswer](bool *cancel) {
        *cancel = question->Value() != shownAnswer;
        Guarded("YesNo_Click", [&] { *cancel = *cancel && RefuseDetailChange(spec); });
    });
}

bool DeclaredForm::RefuseDetailChange(const ControlSpec &button)
{
    return Library().ValidateYNChange(Control(button.name), DetailForms::Title(button.opens));
}

void DeclaredForm::AddControl(QWidget *control)
{
    m_order.append(control);
    m_controls.insert(Key(control->objectName()), control);
}

void DeclaredForm::ApplyShownWhen()
{
    for (const ControlSpec *spec : m_spec.Controls())
        if (auto *question = ControlAs<YesNo>(spec->shownWhen.control))
            SetShown(spec->name, question->Value() == KivControls::AnswerEnums(int(spec->shownWhen.answer)));
}

void DeclaredForm::SetShown(const QString &name, bool shown)
{
    if (QWidget *control = Control(name))
        control->setVisible(shown);
    if (QLabel *label = m_labels.value(Key(name)))
        label->setVisible(shown);
}

void DeclaredForm::WireDetailButton(const ControlSpec &spec, QWidget *button)
{
    if (spec.kind != Kind::Detail || spec.opens.isEmpty())
        return;
    connect(qobject_cast<PicCommand *>(button), &PicCommand::Click, this,
            [this, &spec, button] { Guarded("cmdDetail_Click", [&] { OpenDetail(spec, button); }); });
}

void DeclaredForm::OpenDetail(const ControlSpec &spec, QWidget *button)
{
    if (!DetailOpening(spec))
        return;
    if (const SheetSpec *sheet = m_spec.Sheet(spec.opens)) {
        CGenericSS *dialog = Library().GenericSS();
        if (!dialog)
            RaiseObjectNotSet();
        DetailClosed(spec, OpenSheet(*dialog, *sheet, SheetCriteria(spec, *sheet), button));
        return;
    }
    std::unique_ptr<DeclaredDetailForm> form = MakeDetailForm(spec.opens);
    if (!form)
        return;
    PrepareDetail(spec, *form);
    const int status = OpenDetailForm(*form, button);
    form.reset();
    DetailClosed(spec, status);
}

// A box whose prior-year twin holds a value is coloured and shows that
// value as its tip.
void DeclaredForm::WirePriorYear(const ControlSpec &spec, QWidget *control)
{
    Data *data = DataControl(spec.data);
    if (spec.prior.isEmpty() || !data)
        return;
    connect(data, &Data::Reposition, control, [data, control, prior = spec.prior] {
        Variant value = Variant::null();
        if (data->Recordset() && data->Recordset()->AbsolutePosition() >= 0)
            value = data->Recordset()->value(prior);
        const bool marked = !value.isNull() && Val(value.toString()) != 0;
        control->setProperty("BackColor", marked ? PriorYearColor : SysColor::Ole(SysColor::Window));
        control->setToolTip(marked ? Format(value, QStringLiteral("#,###")) : QString());
    });
}

void DeclaredForm::InitializeDataControls()
{
    CClientData &clientData = ClientData();
    for (const DataControlSpec &spec : m_spec.data) {
        Data *data = DataControl(spec.name);
        clientData.InitializeDataControl(data, spec.checkRecord);
        if (!data->Recordset())
            data->Refresh();
    }
}

void DeclaredForm::SaveDataControls() { ClientData().UpdateAllDataControls(this); }

void DeclaredForm::DiscardEdits()
{
    for (Data *data : std::as_const(m_data))
        if (data->Recordset())
            data->UpdateControls();
}

void DeclaredForm::ShowNotesState()
{
    // A form being loaded is not yet among the open forms its spot is found from.
    if (!isVisible())
        return;
    if (CNotes *notes = Library().Notes())
        m_notesButton->setVisible(notes->Status(this));
}

bool DeclaredForm::PanelHoldsData(int panel)
{
    std::optional<int> items;
    for (const auto &list : m_lists)
        if (list->Spec().panel == panel)
            items = list->Count();
    return !Library().IsPanelBlank(this, panel, items, true);
}

bool DeclaredForm::DetailOpening(const ControlSpec &) { return true; }

QString DeclaredForm::SheetCriteria(const ControlSpec &, const SheetSpec &sheet) { return sheet.criteria; }

void DeclaredForm::PrepareDetail(const ControlSpec &, DeclaredDetailForm &) {}

void DeclaredForm::DetailClosed(const ControlSpec &, int) {}

void DeclaredForm::ItemShown(RepeatedList &) {}

std::unique_ptr<DeclaredDetailForm> DeclaredForm::MakeDetailForm(const QString &name)
{
    return DetailForms::Make(name, this);
}

} // namespace FormKit
