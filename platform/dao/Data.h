#pragma once

#include "platform/dao/DaoEnums.h"
#include "platform/dao/Recordset.h"
#include "platform/values/Variant.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class Database;
class DataBindable;

// The bound data control: opens DatabaseName through the default engine's
// first workspace (sharing a file the program already has open), runs
// RecordSource, and moves values between the current record and the bound
// controls. Before its recordset leaves a record, changed bound values are
// saved into it; after every move the controls show the new current record
// (Null where there is none).
class Data : public QObject, private RecordsetObserver {
    Q_OBJECT
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE setDatabaseName)
    Q_PROPERTY(QString RecordSource READ RecordSource WRITE setRecordSource)
    Q_PROPERTY(bool Exclusive READ Exclusive WRITE setExclusive)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
    Q_PROPERTY(int RecordsetType READ RecordsetType WRITE setRecordsetType)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)

public:
    explicit Data(QObject *parent = nullptr);
    ~Data() override;

    QString DatabaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &name) { m_databaseName = name; }
    QString RecordSource() const { return m_recordSource; }
    void setRecordSource(const QString &source) { m_recordSource = source; }
    // The values bound to RecordSource's "?" marks, in order.
    QList<Variant> Parameters() const { return m_parameters; }
    void setParameters(const QList<Variant> &values) { m_parameters = values; }
    bool Exclusive() const { return m_exclusive; }
    void setExclusive(bool exclusive) { m_exclusive = exclusive; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    int RecordsetType() const { return m_recordsetType; }
    void setRecordsetType(int type) { m_recordsetType = type; }
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // Null until the first Refresh.
    std::shared_ptr<::Recordset> Recordset() const { return m_recordset; }
    std::shared_ptr<::Database> Database() const { return m_database; }

    // Runs RecordSource again (opening DatabaseName when it changed) and loads the controls.
    void Refresh();
    // Writes every bound control's value into the current record and saves it.
    void UpdateRecord();
    // Loads the current record's values into the bound controls, discarding their changes.
    void UpdateControls();

    void bind(DataBindable *control);
    void unbind(DataBindable *control);
    QList<DataBindable *> boundControls() const { return m_controls; }

signals:
    // The current record changed.
    void Reposition();

private:
    void recordsetWillMove(::Recordset &recordset) override;
    void recordsetMoved(::Recordset &recordset) override;
    bool onRecord() const;

    QString m_databaseName;
    QString m_openedName;
    QString m_recordSource;
    QList<Variant> m_parameters;
    bool m_exclusive = false;
    bool m_readOnly = false;
    int m_recordsetType = dbOpenDynaset;
    QString m_tag;
    std::shared_ptr<::Database> m_database;
    std::shared_ptr<::Recordset> m_recordset;
    QList<DataBindable *> m_controls;
    bool m_saving = false;
};
