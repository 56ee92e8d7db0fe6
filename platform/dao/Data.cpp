/*
 * Keeps a set of bound controls in step with the current record of one recordset. Refresh opens
 * the database if needed, opens the recordset and registers as its observer; after that, the
 * notice before a move saves changed controls into the record and the notice after it reloads
 * them. Controls and data control point at each other without ownership, so each side's destructor
 * clears the other's pointer.
 */
#include "platform/dao/Data.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/DataBindable.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetErrors.h"
#include "platform/dao/Workspace.h"
#include "platform/values/VbError.h"

#include <optional>

DataBindable::~DataBindable()
{
    if (m_dataSource)
        m_dataSource->unbind(this);
}

Data::Data(QObject *parent) : QObject(parent) {}

Data::~Data()
{
    // Controls may outlive this object; with the pointer cleared, their destructors do not call
    // unbind on it.
    for (DataBindable *control : std::as_const(m_controls))
        control->m_dataSource = nullptr;
    // Recordset() hands out shared ownership, so the recordset can live on and must not keep a
    // dead observer.
    if (m_recordset)
        m_recordset->setObserver(nullptr);
}

void Data::bind(DataBindable *control)
{
    if (control->m_dataSource == this)
        return;
    if (control->m_dataSource)
        control->m_dataSource->unbind(control);
    m_controls.append(control);
    control->m_dataSource = this;
}

void Data::unbind(DataBindable *control)
{
    m_controls.removeAll(control);
    if (control->m_dataSource == this)
        control->m_dataSource = nullptr;
}

void Data::Refresh()
{
    if (m_recordset) {
        m_recordset->setObserver(nullptr);
        m_recordset.reset();
    }
    // The open database is reused while its name is unchanged, so Exclusive and ReadOnly count
    // only when it is opened here.
    if (!m_database || !m_database->isOpen() || m_openedName != m_databaseName) {
        m_database.reset();
        m_database = DBEngine::Default().Workspaces(0).OpenDatabase(m_databaseName, m_exclusive, m_readOnly);
        m_openedName = m_databaseName;
    }
    m_recordset = m_database->OpenRecordset(m_recordSource, m_recordsetType, m_parameters);
    m_recordset->setObserver(this);
    UpdateControls();
    emit Reposition();
}

bool Data::onRecord() const
{
    // An edit or addition in progress counts as a record even when the position is negative.
    return m_recordset && (m_recordset->EditMode() != dbEditNone || m_recordset->AbsolutePosition() >= 0);
}

void Data::UpdateControls()
{
    // One bad field does not stop the others from loading: its control shows Null, and the first
    // error is thrown after the loop.
    std::optional<VbError> failure;
    const bool loaded = onRecord();
    for (DataBindable *control : std::as_const(m_controls)) {
        const QString field = control->DataField();
        if (field.isEmpty())
            continue;
        try {
            control->setBoundValue(loaded ? m_recordset->value(field) : Variant::null());
        } catch (const VbError &error) {
            if (!failure)
                failure = error;
            control->setBoundValue(Variant::null());
        }
        // Cleared after the value is set, in case setting it marks the control as changed.
        control->setDataChanged(false);
    }
    if (failure)
        throw *failure;
}

void Data::UpdateRecord()
{
    if (!m_recordset)
        raiseJetError(JetError::ObjectClosed);
    if (m_recordset->EditMode() == dbEditNone)
        m_recordset->Edit();
    for (DataBindable *control : std::as_const(m_controls))
        if (!control->DataField().isEmpty())
            m_recordset->setValue(control->DataField(), control->boundValue());
    m_recordset->Update();
    for (DataBindable *control : std::as_const(m_controls))
        control->setDataChanged(false);
}

void Data::recordsetWillMove(::Recordset &recordset)
{
    if (m_saving || !onRecord())
        return;
    QList<DataBindable *> changed;
    for (DataBindable *control : std::as_const(m_controls))
        if (control->DataChanged() && !control->DataField().isEmpty())
            changed << control;
    if (changed.isEmpty())
        return;
    m_saving = true;
    try {
        if (recordset.EditMode() == dbEditNone)
            recordset.Edit();
        for (DataBindable *control : std::as_const(changed))
            recordset.setValue(control->DataField(), control->boundValue());
        recordset.Update();
    } catch (...) {
        // Without this reset, later moves would neither save nor reload; the controls stay marked
        // as changed.
        m_saving = false;
        throw;
    }
    m_saving = false;
    for (DataBindable *control : std::as_const(changed))
        control->setDataChanged(false);
}

void Data::recordsetMoved(::Recordset &)
{
    if (m_saving)
        return;
    UpdateControls();
    emit Reposition();
}
