#pragma once

#include "Categories/protocol/CategoryRules.h"

// The Deductions category's data rules as the shell calls them around
// imports and exports.
class DeductionsRules : public CategoryRules {
public:
    void CleanUp(CClientData &clientData) override;
    bool PreAnswer(CClientData &clientData) override;
    void Save3ColumnTSJ(CClientData &clientData) override;
    void Load3ColumnTSJ(CClientData &clientData) override;
};
