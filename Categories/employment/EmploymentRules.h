#pragma once

#include "Categories/protocol/CategoryRules.h"

// The Employment category's data rules as the shell calls them.
class EmploymentRules : public CategoryRules {
public:
    void CleanUp(CClientData &clientData) override;
    bool PreAnswer(CClientData &clientData) override;
};
