#pragma once

#include "Categories/protocol/CategoryRules.h"

// The Personal category's data rules as the shell calls them.
class PersonalRules : public CategoryRules {
public:
    // Runs the pre-answer pass, asking every registered category to
    // pre-answer its own panels.
    void PreAnswerQuestions(CClientData &clientData) override;
};
