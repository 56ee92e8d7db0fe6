/*
 * Ties the store's signals before an export and after an import to ProcessingHooks.
 */
#include "Categories/shell/startup/HeadlessShell.h"

#include "Categories/shell/startup/ProcessingHooks.h"
#include "PLGlobal/clientdata/CClientData.h"

HeadlessShell::HeadlessShell(CClientData &cd, QObject *parent)
    : QObject(parent), m_cd(cd)
{
    // With this as context, both connections end when this object is destroyed.
    connect(&cd, &CClientData::PreExportProcessingNeeded, this,
            [](CClientData *store) { ProcessingHooks::PreExport(*store); });
    connect(&cd, &CClientData::PostImportProcessingNeeded, this, [this] { ProcessingHooks::PostImport(m_cd); });
}
