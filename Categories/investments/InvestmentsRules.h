#pragma once

#include "Categories/protocol/CategoryRules.h"

// The Investments category's data rules as the shell calls them around
// imports and exports.
class InvestmentsRules : public CategoryRules {
public:
    void CleanUp(CClientData &clientData) override;
    bool PreAnswer(CClientData &clientData) override;
    void ReCreateB1(CClientData &clientData) override;
    void SplitB1(CClientData &clientData) override;
};
