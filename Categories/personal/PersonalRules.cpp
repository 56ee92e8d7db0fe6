/*
 * Runs the pre-answer pass by handing the data rules a callback that pre-answers one category,
 * found by its index.
 */
#include "Categories/personal/PersonalRules.h"

#include "Categories/personal/PersonalDataRules.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"

void PersonalRules::PreAnswerQuestions(CClientData &clientData)
{
    Personal::PreAnswerQuestions(clientData, [&clientData](int category) {
        Category &categories = Shell::gCategories();
        // An index past the registered categories, or a category without a form, answers false.
        if (category >= categories.Count())
            return false;
        RegisteredForm *form = categories.Form(category);
        return form && form->Rules().PreAnswer(clientData);
    });
}
