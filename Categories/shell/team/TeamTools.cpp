/*
 * Four diagnostic dialogs: debug options, loaded forms, data bindings and the program's command
 * line. The options window is a single shared object that moves values between three places: the
 * registry fills its boxes at creation, the open client data overrides three of them at each
 * showing and receives them back at closing, and Release writes them to the registry. The forms
 * list works on the shell's categories and unloads through the shell window. The other two only
 * display what their constructors receive.
 */
#include "Categories/shell/team/TeamTools.h"

#include "Categories/shell/modules/DialogButtons.h"
#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryForm.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/ShellWindow.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/ui/EventBoundary.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using ShellDialogs::NamedButton;

namespace {

// A static inside a function is built at first call, so Instance and Release share one pointer
// without depending on start-up order.
std::unique_ptr<frmOptions> &OptionsWindow()
{
    static std::unique_ptr<frmOptions> window;
    return window;
}

// The setting's name is kept in the "Tag" property, where SaveSettings finds it again, so reading
// and writing use the same registry value. A missing value reads as 0, unchecked; any nonzero
// number is checked.
QCheckBox *Box(const QString &caption, const char *name, const char *setting, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setProperty("Tag", QString::fromLatin1(setting));
    const long value = ShellUtility::ReadRegistry(HKEY_LOCAL_MACHINE, ShellUtility::DebugOptionsKey(),
                                                  QString::fromLatin1(setting), Variant(0))
                           .toLong();
    box->setChecked(value != 0);
    return box;
}

} // namespace

// --- frmOptions ------------------------------------------------------------------

frmOptions &frmOptions::Instance()
{
    if (!OptionsWindow())
        OptionsWindow() = std::make_unique<frmOptions>();
    return *OptionsWindow();
}

// Saves before destroying, since the boxes hold the values. If the window was never made, nothing
// is written. It must run while the application object still exists, as Qt widgets may not outlive
// it.
void frmOptions::Release()
{
    if (OptionsWindow())
        OptionsWindow()->SaveSettings();
    OptionsWindow().reset();
}

frmOptions::frmOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Debug Preferences"));
    auto *layout = new QVBoxLayout(this);
    chkAllowELF = Box(QStringLiteral("Enable Allow ELF (cd.FirmAllowELF)"), "chkAllowELF", "Show ELF", this);
    chkAllowImport =
        Box(QStringLiteral("Enable Allow Import (cd.FirmAllowImport)"), "chkAllowImport", "Enable TXF Import", this);
    chkShowDetail = Box(QStringLiteral("Show Detail  (cd.FirmShowDetail)"), "chkShowDetail", "Show Detail", this);
    chkTimer = Box(QStringLiteral("Enable Completion Timer"), "chkTimer", "Enable Timer", this);
    for (QCheckBox *box : Boxes())
        layout->addWidget(box);
    CClientData *cd = Shell::gClientData();
    // The disabled state also makes SaveSettings pass over this box, leaving its stored setting as
    // it is.
    chkAllowELF->setEnabled(!(cd && cd->KivBrandel));
}

QList<QCheckBox *> frmOptions::Boxes() const { return {chkAllowELF, chkAllowImport, chkShowDetail, chkTimer}; }

// The open file's flags replace whatever the boxes held, so the window shows the current state
// although it is reused. The timer box has no counterpart there and keeps its own value.
void frmOptions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (CClientData *cd = Shell::gClientData()) {
        chkAllowELF->setChecked(cd->FirmAllowELF);
        chkAllowImport->setChecked(cd->FirmAllowImport);
        chkShowDetail->setChecked(cd->FirmShowDetail);
    }
}

// OK, Esc and the close box all end in done, so the boxes are applied however the window closes;
// there is no way to cancel a change. The flag is tested again here because it decides for the
// client data open now.
void frmOptions::done(int result)
{
    if (CClientData *cd = Shell::gClientData()) {
        cd->FirmShowDetail = chkShowDetail->isChecked();
        cd->FirmAllowImport = chkAllowImport->isChecked();
        if (!cd->KivBrandel)
            cd->FirmAllowELF = chkAllowELF->isChecked();
    }
    QDialog::done(result);
}

void frmOptions::SaveSettings()
{
    for (QCheckBox *box : Boxes())
        if (box->isEnabled())
            ShellUtility::WriteRegistry(HKEY_LOCAL_MACHINE, ShellUtility::DebugOptionsKey(),
                                        box->property("Tag").toString(), Variant(box->isChecked() ? 1 : 0));
}

// --- frmListForms ----------------------------------------------------------------

frmListForms::frmListForms(ShellWindow &window, QWidget *parent) : QDialog(parent), m_window(window)
{
    setObjectName(QStringLiteral("frmListForms"));
    setWindowTitle(QStringLiteral("Loaded Forms"));
    auto *layout = new QVBoxLayout(this);
    lstListForms = new QListWidget(this);
    lstListForms->setObjectName(QStringLiteral("lstListForms"));
    layout->addWidget(lstListForms);
    auto *buttons = new QHBoxLayout;
    cmdRemove = NamedButton(QStringLiteral("Unload Form"), "cmdRemove", this);
    Close = NamedButton(QStringLiteral("Close"), "Close", this);
    buttons->addWidget(cmdRemove);
    buttons->addStretch();
    buttons->addWidget(Close);
    layout->addLayout(buttons);
    // The current category is read once, before Fill uses it to mark its row.
    m_category = window.CategoryIx();
    connect(lstListForms, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means no selection and has no item, so it is tested first. The " *" that Fill
        // appends marks the current form, which must not be unloaded; changing that suffix means
        // changing both places.
        cmdRemove->setEnabled(row >= 0 && !lstListForms->item(row)->text().endsWith(QLatin1String(" *")));
    });
    // A form whose answers cannot be stored (a full disk) stays loaded.
    connect(lstListForms, &QListWidget::itemDoubleClicked, this, [this] {
        EventBoundary::Run("lstListForms_DblClick", [this] {
            // The button's state serves as the rule for double clicks too, so the current form is
            // refused here as well.
            if (cmdRemove->isEnabled())
                Remove();
        });
    });
    connect(cmdRemove, &QPushButton::clicked, this,
            [this] { EventBoundary::Run("cmdRemove_Click", [this] { Remove(); }); });
    connect(Close, &QPushButton::clicked, this, &QDialog::accept);
    Fill();
}

void frmListForms::Fill()
{
    lstListForms->clear();
    // The refilled list starts without a selection, so the button waits for the next row change.
    cmdRemove->setEnabled(false);
    const Category &categories = Shell::gCategories();
    // An index outside the categories leaves no form marked as current.
    RegisteredForm *current =
        m_category >= 0 && m_category < categories.Count() ? categories.Form(m_category) : nullptr;
    for (int i = 0; i < categories.Count(); ++i) {
        RegisteredForm *form = categories.Form(i);
        if (!form || !form->IsLoaded())
            continue;
        // The prefix is dropped for display only: "frmIncome" is listed as "Income".
        QString name = form->FormID();
        if (name.startsWith(QLatin1String("frm"), Qt::CaseInsensitive))
            name = name.mid(3);
        auto *item = new QListWidgetItem(form == current ? name + QStringLiteral(" *") : name, lstListForms);
        // Rows and categories do not count alike, since unloaded forms are skipped: with category
        // 1 unloaded, row 1 stands for category 2. Remove therefore looks up this stored index and
        // not the row.
        item->setData(Qt::UserRole, i);
    }
}

void frmListForms::Remove()
{
    QListWidgetItem *item = lstListForms->currentItem();
    if (!item)
        return;
    if (RegisteredForm *form = Shell::gCategories().Form(item->data(Qt::UserRole).toInt()))
        m_window.UnloadCategory(form);
    // Rebuilding from the categories shows what really happened: a form that stayed loaded appears
    // again.
    Fill();
}

// --- frmDataBindings -------------------------------------------------------------

frmDataBindings::frmDataBindings(QWidget *form, int activePanel, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDataBindings"));
    setWindowTitle(QStringLiteral("DataBinding Information"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Bound Controls:\tDatabase Field\tSelect Statement\tTag Field"), this));
    lstDataBindings = new QListWidget(this);
    lstDataBindings->setObjectName(QStringLiteral("lstDataBindings"));
    layout->addWidget(lstDataBindings, 2);
    layout->addWidget(new QLabel(QStringLiteral("Data Controls:"), this));
    lstData = new QListWidget(this);
    lstData->setObjectName(QStringLiteral("lstData"));
    layout->addWidget(lstData, 1);
    cmdClose = NamedButton(QStringLiteral("Close"), "cmdClose", this);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(560, 420);
    // Without a form the dialog still opens, with both lists empty.
    if (!form)
        return;
    for (QObject *child : form->findChildren<QObject *>()) {
        // The class is tested by name through Qt's meta-object, and the search covers nested
        // children too. Data controls go to their own list and skip the binding test below.
        if (child->inherits("Data")) {
            lstData->addItem(child->objectName() + QLatin1Char('\t') + child->property("RecordSource").toString());
            continue;
        }
        const QString field = child->property("DataField").toString();
        if (field.isEmpty())
            continue;
        const QString tag = child->property("Tag").toString();
        // On a form with panels, the tag's second character must be the last digit of the panel's
        // number: panel 3 takes "A3" and leaves out "A1" or a tag of one character. A negative
        // panel number turns the filter off.
        if (activePanel >= 0 && (tag.size() < 2 || tag.at(1) != QChar(u'0' + activePanel % 10)))
            continue;
        // The two TABs leave the "Select Statement" column empty, so the tag falls under its own
        // caption.
        lstDataBindings->addItem(child->objectName() + QLatin1Char('\t') + field + QStringLiteral("\t\t") + tag);
    }
}

// --- frmPeloran ------------------------------------------------------------------

frmPeloran::frmPeloran(const QString &commandLine, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPeloran"));
    setWindowTitle(QStringLiteral("Pelory Simulator"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Command line parameters passed to Pelory"), this));
    txtCommand = new QPlainTextEdit(commandLine, this);
    txtCommand->setObjectName(QStringLiteral("txtCommand"));
    txtCommand->setReadOnly(true);
    // Must follow setReadOnly, which sets interaction flags of its own; this adds selection by
    // keyboard.
    txtCommand->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(txtCommand);
    resize(420, 160);
}
