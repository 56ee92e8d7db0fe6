#pragma once

#include <functional>

class CClientData;

// The shell's work around the client data store's exports and imports, run
// by the main window and by the headless shell of batch runs alike. The
// progress callback gets the percentage to show (may be empty).
namespace ProcessingHooks {

using Progress = std::function<void(int)>;

// Before a recall file is written: every registered category's clean-up in
// category order (progress = category index + 1), then the Deductions and
// Investments preparations.
void PreExport(CClientData &cd, const Progress &progress = {});
// After an import: Investments splits its rows (progress 89), Deductions
// loads its work table (90), Personal pre-answers every category.
void PostImport(CClientData &cd, const Progress &progress = {});

} // namespace ProcessingHooks
