#include "Categories/catalogue/FormCatalogue.h"

#include "Categories/personal-employment-retirement/PersonalDataRules.h"
#include "Categories/personal-employment-retirement/PersonalSpecs.h"

#include <array>

namespace FormCatalogue {

using FormKit::CategoryRules;
using FormKit::FormSpec;

namespace {

// A category whose form is not declared yet keeps its name and Tag, which
// switching it off needs.
std::array<CategoryRules, CategoryCount> MakeCategories()
{
    return {{
        {.category = 0, .formName = "frmPersonal", .tag = "Personal"},
        {.category = 1, .formName = "frmEmployment", .tag = "Employmt"},
        {.category = 2, .formName = "frmDeduct", .tag = "Deduct"},
        {.category = 3, .formName = "frmRealEst", .tag = "RealEst"},
        {.category = 4, .formName = "frmInvestmt", .tag = "Investmt"},
        {.category = 5, .formName = "frmRetire", .tag = "Retiremt"},
        {.category = 6, .formName = "frmForeign", .tag = "Foreign"},
        {.category = 7, .formName = "frmMiscCat", .tag = "MiscCat"},
        {.category = 8, .formName = "frmStates", .tag = QString()},
    }};
}

} // namespace

const QList<const FormSpec *> &AllForms()
{
    static const QList<const FormSpec *> forms{
        &Personal::frmPersonal(),
        &Personal::frmDependentInfo(),
        &Personal::frmDisabled(),
        &Personal::frmDiffaddr(),
    };
    return forms;
}

const FormSpec *FindForm(const QString &name)
{
    for (const FormSpec *form : AllForms())
        if (form->name.compare(name, Qt::CaseInsensitive) == 0)
            return form;
    return nullptr;
}

const CategoryRules &Category(int index)
{
    static const std::array<CategoryRules, CategoryCount> categories = MakeCategories();
    return categories.at(size_t(index));
}

void CleanUpAll(CClientData &clientData)
{
    for (int index = 0; index < CategoryCount; ++index)
        if (Category(index).CleanUp)
            Category(index).CleanUp(clientData);
}

void PreAnswerAll(CClientData &clientData, const std::function<void(int)> &progress)
{
    Personal::PreAnswerQuestions(
        clientData,
        [&clientData](int category) {
            const CategoryRules &rules = Category(category);
            return rules.PreAnswer ? rules.PreAnswer(clientData) : false;
        },
        progress);
}

} // namespace FormCatalogue
