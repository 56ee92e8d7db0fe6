// Named settings of a client file: the one-row [Options] table (one column
// per keyword; "master/" addresses the master template) and the
// keyword/value table [Miscellaneous].

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlQuote.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QScopeGuard>

#include <optional>

namespace {

const QString kMasterPrefix = QStringLiteral("master/");

// The first seven characters are compared without regard to case, so "Master/Rate" qualifies. A
// keyword shorter than the prefix yields a shorter piece and does not match.
bool IsMasterKeyword(const QString &keyword)
{
    return keyword.left(kMasterPrefix.size()).compare(kMasterPrefix, Qt::CaseInsensitive) == 0;
}

QString MiscSelection(const QString &keyword)
{
    return QStringLiteral("SELECT * FROM [Miscellaneous] WHERE [Keyword] = ") + SqlQuoteText(keyword);
}

} // namespace

// Splits a keyword into its database and column: "master/Rate" gives column "Rate" in the opened
// template, plain "Rate" the same column in m_database. The result can be null, and a caller that
// gets `master` set must hand the database to CloseMasterTemplate.
std::shared_ptr<Database> CClientData::OptionsDatabase(const QString &keyword, QString &column, bool &master)
{
    master = IsMasterKeyword(keyword);
    if (!master) {
        column = keyword;
        return m_database;
    }
    column = keyword.mid(kMasterPrefix.size());
    return OpenMasterTemplate(false);
}

// A failed read, such as an unknown column, ends like an empty table: the error is dropped and an
// empty string returned. Only a master template that did not open returns an Empty Variant.
Variant CClientData::GetOptionsEntry(const QString &keyword)
{
    QString column;
    bool master = false;
    auto db = OptionsDatabase(keyword, column, master);
    if (!db && master)
        return Variant();
    // The master template is closed again at the end of the access.
    const auto closeMaster = qScopeGuard([&] {
        if (master)
            CloseMasterTemplate(db);
    });
    Variant result;
    try {
        // Raised inside the try, so a client file that is not open also reads as an empty string.
        if (!db)
            throw VbError(91, QStringLiteral("Object variable or With block variable not set"));
        auto rs = db->OpenRecordset(QStringLiteral("Options"), dbOpenSnapshot);
        if (!rs->Eof())
            result = rs->value(column);
        rs->Close();
    } catch (const VbError &) {
    }
    return result.isEmpty() ? Variant(QString()) : result;
}

void CClientData::SetOptionsEntry(const QString &keyword, const Variant &entryValue)
{
    QString column;
    bool master = false;
    auto db = OptionsDatabase(keyword, column, master);
    const auto closeMaster = qScopeGuard([&] {
        if (master)
            CloseMasterTemplate(db);
    });
    if (!db)
        return;

    // Each step runs even after a failing one; the first failure is kept.
    std::optional<VbError> failure;
    auto step = [&](auto &&action) {
        try {
            action();
        } catch (const VbError &error) {
            if (!failure)
                failure = error;
        }
    };
    std::shared_ptr<Recordset> rs;
    step([&] { rs = db->OpenRecordset(QStringLiteral("Options"), dbOpenTable); });
    if (!rs)
        return;
    // EditOrAdd has to come before setValue, as a recordset takes values only while a record is
    // being edited or added.
    step([&] { EditOrAdd(*rs); });
    step([&] { rs->setValue(column, entryValue); });
    // In debug mode an earlier failure is shown and the pending edit dropped. Otherwise Update is
    // tried even after a failed step.
    if (failure && LibraryState::DebugMode()) {
        MsgBox(QStringLiteral("Error (") + QString::number(failure->number()) +
                   QStringLiteral(") in SetOptionsEntry.\nKeyword = ") + column +
                   QStringLiteral(", Value = ") + FieldText(entryValue),
               vbCritical | vbOKOnly);
        step([&] { rs->CancelUpdate(); });
    } else {
        step([&] { rs->Update(); });
    }
    // A store that failed (a full disk) passes, the entry left as it was.
    if (failure && failure->isStoreFailure()) {
        const VbError failed = *failure;
        failure.reset();
        // The edit is cancelled before the recordset closes. Both calls go through `step`, so an
        // error of their own cannot replace the store failure thrown below.
        step([&] { rs->CancelUpdate(); });
        step([&] { rs->Close(); });
        throw failed;
    }
    step([&] { rs->Close(); });
}

// A keyword without a row gives an Empty Variant. Unlike in GetOptionsEntry, database errors reach
// the caller.
Variant CClientData::GetMiscEntry(const QString &keyword)
{
    auto rs = CurrentDatabase().OpenRecordset(MiscSelection(keyword), dbOpenSnapshot);
    Variant result;
    if (!rs->Eof())
        result = rs->value(QStringLiteral("Value"));
    rs->Close();
    return result;
}

void CClientData::SetMiscEntry(const QString &keyword, const Variant &value)
{
    // Converted before the recordset opens, so a Null stops the call with no record touched.
    const QString text = value.toString(); // Null raises 94 in the caller
    auto rs = CurrentDatabase().OpenRecordset(MiscSelection(keyword), dbOpenDynaset);
    if (rs->Eof()) {
        rs->AddNew();
        // Written for a new row only, since an existing row was found by this very keyword.
        rs->setValue(QStringLiteral("Keyword"), keyword);
    } else {
        rs->Edit();
    }
    rs->setValue(QStringLiteral("Value"), text);
    rs->Update();
    rs->Close();
}
