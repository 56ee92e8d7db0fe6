#pragma once

#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"

#include <QString>

#include <functional>

// Runs edit on the master template at path, opened for writing, before any
// client file is made from it; its closed-file mark is restored afterwards.
inline void EditMasterTemplate(const QString &path, const std::function<void(Database &)> &edit)
{
    const bool marked = ClosedFileMark::IsMarked(path);
    ClosedFileMark::SetFileMark(path, false);
    {
        DBEngine engine;
        auto db = engine.Workspaces(0).OpenDatabase(path, true, false);
        edit(*db);
        db->Close();
    }
    if (marked)
        ClosedFileMark::SetFileMark(path, true);
}
