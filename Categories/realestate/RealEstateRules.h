#pragma once

#include "Categories/protocol/CategoryRules.h"

// The Real Estate category's data rules as the shell calls them.
class RealEstateRules : public CategoryRules {
public:
    void CleanUp(CClientData &clientData) override;
    bool PreAnswer(CClientData &clientData) override;
};
