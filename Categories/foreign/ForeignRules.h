#pragma once

#include "Categories/protocol/CategoryRules.h"

// The Foreign category's data rules as the shell calls them.
class ForeignRules : public CategoryRules {
public:
    // Deletes the placeholder person rows before a recall file is written.
    void CleanUp(CClientData &clientData) override;
    bool PreAnswer(CClientData &clientData) override;
};
