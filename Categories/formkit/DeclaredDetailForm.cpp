#include "Categories/formkit/DeclaredDetailForm.h"

#include "Categories/shell/protocol/ShellState.h"
#include "Categories/shell/protocol/ShellWindow.h"
#include "KivControls/PicCommand.h"
#include "KivControls/VbKeys.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "PLGlobal/utilities/FormsCollection.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace FormKit {

DeclaredDetailForm::DeclaredDetailForm(const FormSpec &spec, QWidget *parent) : DeclaredForm(spec, parent)
{
    setWindowFlags(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(NotesButton());
    layout->addLayout(top);
    m_page = new QWidget(this);
    layout->addWidget(m_page, 1);
    if (!spec.panels.empty())
        BuildPanel(spec.panels.front(), m_page);
    auto *buttons = new QHBoxLayout;
    m_tools = new QPushButton(QStringLiteral("Tools"), this);
    m_tools->setObjectName(QStringLiteral("cmdTools"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(m_tools);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    for (QWidget *control : std::initializer_list<QWidget *>{m_tools, m_ok, m_cancel})
        AddControl(control);
    connect(m_ok, &QPushButton::clicked, this, [this] { Guarded("cmdOK_Click", [this] { OK(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Guarded("cmdCancel_Click", [this] { Cancel(); }); });
    connect(m_tools, &QPushButton::clicked, this, [this] {
        if (ShellWindow *main = Shell::MainWindow(); main && main->mnuTools())
            main->mnuTools()->popup(m_tools->mapToGlobal(QPoint(0, m_tools->height())));
    });
}

DetailForm::HandBack DeclaredDetailForm::HandBackKind() const
{
    return Spec().handBack.value_or(HandBack::PublicStatus);
}

QWidget *DeclaredDetailForm::picNotes() { return NotesButton(); }

QWidget *DeclaredDetailForm::cmdTools() { return m_tools; }

void DeclaredDetailForm::Display()
{
    Load();
    QEventLoop loop;
    m_loop = &loop;
    m_closing = false;
    FormsCollection *forms = Shell::gFormsCollection();
    if (forms)
        forms->Add(this);
    show();
    ShowNotesState();
    loop.exec();
    m_loop = nullptr;
    hide();
    if (forms)
        forms->Remove(this);
}

void DeclaredDetailForm::Load()
{
    InitializeDataControls();
    ApplyShownWhen();
}

int DeclaredDetailForm::CloseStatus()
{
    return DetailCloseStatus(Library().IsPanelBlank(this, 0), Library().IsComplete(this));
}

bool DeclaredDetailForm::OkAllowed() { return true; }

void DeclaredDetailForm::Saved(int) {}

void DeclaredDetailForm::Cancelled() {}

bool DeclaredDetailForm::OwnsRows() const
{
    for (const DataControlSpec &data : Spec().data)
        if (data.checkRecord)
            return true;
    return false;
}

void DeclaredDetailForm::DeleteOwnRows()
{
    for (const DataControlSpec &spec : Spec().data)
        if (spec.checkRecord)
            ClientData().DeleteDataRecord(DataControl(spec.name));
}

void DeclaredDetailForm::OK()
{
    if (!OkAllowed())
        return;
    const int status = CloseStatus();
    if (status == DetailBlank && OwnsRows()) {
        DeleteOwnRows();
    } else {
        SaveDataControls();
        Saved(status);
    }
    HandBackStatus(status);
    m_closing = true;
    close();
}

void DeclaredDetailForm::Cancel()
{
    DiscardEdits();
    if (OwnsRows() && Library().IsPanelBlank(this, 0))
        DeleteOwnRows();
    Cancelled();
    m_closing = true;
    close();
}

void DeclaredDetailForm::HandBackStatus(int status)
{
    if (HandBackKind() == HandBack::WritesOpenerButton) {
        if (OpenerButton)
            StoredControls::SetValue(OpenerButton, Variant(status));
    } else {
        SetDetailStatus(status);
    }
}

void DeclaredDetailForm::keyPressEvent(QKeyEvent *event)
{
    Shell::CtlKeyForward(VbKeyCode(event), VbShiftState(event), false);
    DeclaredForm::keyPressEvent(event);
}

// Closing the window is Cancel.
void DeclaredDetailForm::closeEvent(QCloseEvent *event)
{
    if (!m_closing) {
        event->ignore();
        Cancel();
        return;
    }
    if (m_loop)
        m_loop->quit();
    event->accept();
}

} // namespace FormKit
