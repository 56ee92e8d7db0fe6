#pragma once

#include "PLGlobal/interchange/TxfReport.h"

#include <QDialog>

class QLabel;
class QTreeWidget;

// The TXF import report, "TXF Import Details": the references that were not
// placed and the rows that were added. One window serves every import of
// the process; it is made on first use and shown without waiting.
class frmTxf : public QDialog, public TxfReport {
    Q_OBJECT

public:
    // The one window; null when create is False and none was made yet.
    static frmTxf *Instance(bool create);

    void Clear() override;
    void SetFileName(const QString &fileName) override { m_fileName = fileName; }
    void SetVersion(const QString &version) override { m_version = version; }
    void AddRefNumber(std::int16_t refNumber, const QString &text) override;
    void AddTableNGroup(const QString &tableName, const QString &groupName, std::int32_t entity) override;
    // Shows the window when a list holds a line, else closes it.
    void Display() override;

    // The lines of a list, their columns joined by TAB.
    QStringList Lines(const QString &listName) const;

private:
    frmTxf();
    static void AddLine(QTreeWidget *list, const QString &line);

    QLabel *m_lblFileName;
    QLabel *m_lblVersion;
    QTreeWidget *m_lstRefNumbers;
    QTreeWidget *m_lstImported;
    QString m_fileName;
    QString m_version;
};
