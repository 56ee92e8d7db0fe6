#include "Categories/catalogue/FormCatalogue.h"

#include "Categories/assets/AssetDescriptor.h"
#include "Categories/deductions/DeductionsDescriptor.h"
#include "Categories/deductions/PartnerDescriptor.h"
#include "Categories/employment/EmploymentDescriptor.h"
#include "Categories/foreign/ForeignDescriptor.h"
#include "Categories/investments/InvestmentsDescriptor.h"
#include "Categories/miscellaneous/MiscellaneousDescriptor.h"
#include "Categories/personal/PersonalDescriptor.h"
#include "Categories/realestate/InstallmentDescriptor.h"
#include "Categories/realestate/RealEstateDescriptor.h"
#include "Categories/retirement/RetirementDescriptor.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/CategoryRegistration.h"

namespace FormCatalogue {

using FormKit::FormSpec;

const QList<const FormKit::CategoryDescriptor *> &Descriptors()
{
    static const QList<const FormKit::CategoryDescriptor *> descriptors{
        &Personal::Descriptor(),
        &Employment::Descriptor(),
        &Deductions::Descriptor(),
        &Investments::Descriptor(),
        &Deductions::PartnerFormsDescriptor(),
        &Retirement::Descriptor(),
        &Assets::Descriptor(),
        &RealEstate::InstallmentFormsDescriptor(),
        &Foreign::Descriptor(),
        &RealEstate::Descriptor(),
        &Miscellaneous::Descriptor(),
    };
    return descriptors;
}

const QList<const FormSpec *> &AllForms()
{
    static const QList<const FormSpec *> forms = [] {
        QList<const FormSpec *> all;
        for (const FormKit::CategoryDescriptor *descriptor : Descriptors())
            all += descriptor->forms;
        return all;
    }();
    return forms;
}

const FormSpec *FindForm(const QString &name)
{
    for (const FormSpec *form : AllForms())
        if (form->name.compare(name, Qt::CaseInsensitive) == 0)
            return form;
    return nullptr;
}

void RegisterCategories()
{
    for (const FormKit::CategoryDescriptor *descriptor : Descriptors()) {
        if (descriptor->Index() < 0)
            continue;
        const FormSpec &form = *descriptor->forms.front();
        CategoryCatalog::Register(descriptor->Index(),
                                  {form.name, descriptor->menuCaption, descriptor->caption,
                                   QColor::fromRgb(descriptor->color), descriptor->helpContext, form.tag});
    }
    CategoryCatalog::Register(CategoryCatalog::States, {QStringLiteral("frmStates"), QStringLiteral("&States"),
                                                        QStringLiteral("States"), QColor(Qt::black), 0, QString()});
}

QString CategoryTag(int category) { return CategoryCatalog::Tag(category); }

} // namespace FormCatalogue
