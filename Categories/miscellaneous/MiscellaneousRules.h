#pragma once

#include "Categories/protocol/CategoryRules.h"

// The Miscellaneous category's data rules as the shell calls them.
class MiscellaneousRules : public CategoryRules {
public:
    bool PreAnswer(CClientData &clientData) override;
};
