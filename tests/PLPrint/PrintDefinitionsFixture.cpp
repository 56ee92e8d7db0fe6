/*
 * Gives print tests two open databases in a program folder of their own: a writable copy of the
 * built print definitions and a new client database. The constructor opens both, the add methods
 * write definition rows, and attach hands the two handles to a job. The destructor closes both, so
 * a job must not go on using them once the fixture is gone.
 */
#include "tests/PLPrint/PrintDefinitionsFixture.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"

#include <QFile>

namespace {
// Optional text left empty in a row struct is stored as Null.
Variant Text(const QString &text)
{
    return text.isEmpty() ? Variant::null() : Variant(text);
}
} // namespace

PrintDefinitionsFixture::PrintDefinitionsFixture()
{
    const QString path = folder.path() + QStringLiteral("plprnt01.mst");
    QFile::copy(TestProgramFolder::builtProgramFolder() + QStringLiteral("plprnt01.mst"), path);
    // The copy takes over the built file's permissions, which may be read-only, while the add
    // methods need to write.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    definitions = DBEngine::Default().Workspaces(0).OpenDatabase(path);
    clientDb = DBEngine::Default().Workspaces(0).OpenDatabase(folder.newClientDatabase());
}

PrintDefinitionsFixture::~PrintDefinitionsFixture()
{
    // Runs before folder is destroyed, so both files are closed while their folder still exists.
    clientDb->Close();
    definitions->Close();
}

void PrintDefinitionsFixture::attach(PrintJobState &job) const
{
    job.PrintDB = definitions;
    job.ClientDB = clientDb;
}

void PrintDefinitionsFixture::addGroup(const GroupRow &row) const
{
    // The print form and table are bound as given, even when empty; lineSpacing is bound as text,
    // so 0 becomes "0".
    definitions->Execute(
        QStringLiteral("INSERT INTO [Group Info] ([Print Form], [Group ID], [Table Name], [Group Name], [Form Number], "
                       "[Other Criteria], [Child Entity Field], [Parent Entity Field], [Lines/Sheet], [Line Spacing], "
                       "[Canned Field Name], [Total Qualifiers]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {row.printForm, row.groupId, row.table, Text(row.groupName), Text(row.formNumber), Text(row.otherCriteria),
         Text(row.childEntityField), Text(row.parentEntityField), row.linesPerSheet, QString::number(row.lineSpacing),
         Text(row.cannedFieldName), Text(row.totalQualifiers)});
}

void PrintDefinitionsFixture::addItem(const ItemRow &row) const
{
    // Twelve values are bound and the last five columns are fixed, so items can differ in size and
    // weight but not in font.
    definitions->Execute(
        QStringLiteral("INSERT INTO [Print Parameters] ([Print Form], [Group ID], [Field Name], [Caption], [Enum], "
                       "[Control Type], [Left], [Top], [Right], [Bottom], [Size], [Weight], [Italic], [Underline], "
                       "[Character Set], [Font Name], [Color]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, False, False, 0, "
                       "'Arial', 0)"),
        {row.printForm, row.groupId, Text(row.fieldName), Text(row.caption), Text(row.token), row.controlType, row.left,
         row.top, row.right, row.bottom, row.size, row.weight});
}

void PrintDefinitionsFixture::client(const QString &sql, const QList<Variant> &values) const
{
    clientDb->Execute(sql, values);
}
