#pragma once

#include <QString>

#include <functional>

class CClientData;

namespace FormKit {

// What a category does to its data without its form: batch runs and the
// import and export passes call these without loading a window.
struct CategoryRules {
    int category = -1;
    QString formName; // "frmPersonal"
    QString tag;      // key of the form's stored values in [Cmp/YN] and [RptInfo]
    // Prepares the category's rows before a recall file is written; may be empty.
    std::function<void(CClientData &)> CleanUp = {};
    // After an import: answers the category's panels whose data exist; True
    // when it answered at least one. May be empty (answers nothing).
    std::function<bool(CClientData &)> PreAnswer = {};
};

} // namespace FormKit
