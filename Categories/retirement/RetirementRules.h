#pragma once

#include "Categories/protocol/CategoryRules.h"

// The Retirement category's data rules as the shell calls them.
class RetirementRules : public CategoryRules {
public:
    void CleanUp(CClientData &clientData) override;
    bool PreAnswer(CClientData &clientData) override;
};
