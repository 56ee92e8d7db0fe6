/*
 * Hands out a print job's device context and databases, with error 91 in place of a null one, and
 * keeps the job's context stack and a record of what was read from the client database. That
 * record belongs to one client database: the methods that use it call FollowClientDB first, which
 * empties it once ClientDB points elsewhere. CaughtPrintError brings exceptions to one type, and
 * ReportPrintError shows them in Diagnostic mode.
 */
#include "PLPrint/PrintJobState.h"

#include "platform/dao/Database.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"

#include <exception>

namespace {
template <typename T>
T &Given(T *object)
{
    if (!object)
        throw VbError(91, QStringLiteral("Object variable or With block variable not set"));
    return *object;
}
} // namespace

Gdi::DeviceContext &PrintJobState::dc() const { return Given(hDC); }
Database &PrintJobState::printDB() const { return Given(PrintDB.get()); }
Database &PrintJobState::clientDB() const { return Given(ClientDB.get()); }

const TableDef &PrintJobState::ClientTable(const QString &name)
{
    Database &client = clientDB();
    FollowClientDB();
    auto known = ClientTables.find(name);
    if (known == ClientTables.end())
        known = ClientTables.emplace(name, client.TableDefs(name)).first;
    return known->second;
}

void PrintJobState::FollowClientDB()
{
    // The database is held weakly so that the record does not keep it alive. Once it is gone
    // lock() gives null, so a new database at the same address is not mistaken for it.
    if (ClientTablesOf.lock() == ClientDB)
        return;
    ClientTables.clear();
    ClientGroupIds.clear();
    ClientTablesOf = ClientDB;
}

// Null means not looked up yet; a pointer to nullopt means looked up and not found, so the caller
// need not search again.
const std::optional<qint32> *PrintJobState::KnownGroupId(qint16 formNumber, const QString &groupName)
{
    FollowClientDB();
    const auto known = ClientGroupIds.find({formNumber, groupName});
    return known == ClientGroupIds.end() ? nullptr : &known->second;
}

void PrintJobState::SetKnownGroupId(qint16 formNumber, const QString &groupName, std::optional<qint32> groupId)
{
    FollowClientDB();
    ClientGroupIds[{formNumber, groupName}] = groupId;
}

void PrintJobState::PushContext(const QString &routine)
{
    if (!ContextStack.isEmpty())
        ContextStack += QLatin1Char('/');
    ContextStack += routine;
}

void PrintJobState::PopContext()
{
    const qsizetype slash = ContextStack.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        ContextStack.truncate(slash);
}

void PrintJobState::ReportPrintError(const VbError &error) const
{
    if (!Diagnostic)
        return;
    MsgBox(QStringLiteral("Error encountered, print will abort.\n\n%1, %2").arg(error.number()).arg(error.description()),
           vbExclamation, PrintLibraryTitle());
}

QString PrintLibraryTitle()
{
    return QStringLiteral("Pelory Printout");
}

VbError CaughtPrintError()
{
    try {
        // Rethrows the exception in hand to sort it by type; with none in hand this ends the
        // program.
        throw;
    } catch (const VbError &error) {
        return error;
    } catch (const std::exception &error) {
        return VbError(51, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return VbError(51, QStringLiteral("Internal error"));
    }
}
