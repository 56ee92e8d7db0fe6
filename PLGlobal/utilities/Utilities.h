#pragma once

#include "platform/values/Currency.h"
#include "platform/values/Variant.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class CClientData;
class Database;
class QWidget;

// What InvokeFunction hands back: a value, or the database object that
// "OpenBackupDatabase" opens.
struct InvokeResult {
    Variant Value;
    std::shared_ptr<Database> DatabaseObject;
};

// The creatable root of the library: receives the application's parameters,
// creates the library's shared objects and hands them out, and tears them
// down at shutdown.
class Utilities : public QObject {
    Q_OBJECT

public:
    // Loads the library's resource tables once per process.
    explicit Utilities(QObject *parent = nullptr);
    ~Utilities() override;

    // The first call: the program folder, the default title of every box,
    // Brandel mode and team mode.
    void SetGlobalParameters(const QString &aAppPath, const QString &aAppTitle, bool aKivBrandel,
                             bool aDebugMode);
    // Creates the shared objects; without a forms collection (batch modes)
    // only the client data store.
    void InitializeObjects(QWidget *objFrmMain, QObject *objForms);
    // Releases every object, the client data store last.
    void Terminate();

    CClientData *ClientData() const { return m_clientData.get(); }

    // Runs a function of the library chosen by name (any case); another
    // name does nothing and gives Empty.
    InvokeResult InvokeFunction(const QString &functionName, const QList<Variant> &params = {});

    // --- Grid routines (SpreadRoutines) on a grid passed as any object; an
    // object that is no grid raises 13 ------------------------------------
    float HeaderHeightFromHeight(QObject *objSpread, int height);
    int HeightToRows(QObject *objSpread, int height);
    int RowsToHeight(QObject *objSpread, int rows);
    void FormatSS(QObject *objSpread, int cellType, int firstRow, int startCol, int endCol,
                  const std::optional<Variant> &other = std::nullopt);
    void AdjustRowCount(QObject *objSpread, qint32 curRow, qint32 newRow, int minRows);
    bool ClearSSData(QObject *objSpread, int firstRow, int firstCol, int lastCol, int minRows,
                     bool showPrompt = true);
    bool TestSSBlock(QObject *objSpread, int startRow, int startCol, const std::optional<int> &endRow = std::nullopt,
                     const std::optional<int> &endCol = std::nullopt);
    Currency GetSSTotal(QObject *objSpread, const QString &columns, const QString &ignoreRows = QString(),
                        const QString &subtractRows = QString(), const QString &onlyRows = QString());
    QString GetSSPriorData(QObject *objSpread, const QString &colString, qint32 row, qint32 col);
    bool MarkSSPriorData(QObject *objSpread, const QString &colString);
    bool ValidateCell(QObject *objSpread);

private:
    std::shared_ptr<Database> OpenBackupDatabase();
    void SecureBackupDatabase();

    std::unique_ptr<CClientData> m_clientData;
    QPointer<QWidget> m_mainWindow;
};
