/*
 * Gathers the category's menu entry and the addresses of its form specs into one record, built on
 * the first call and shared afterwards.
 */
#include "Categories/foreign/ForeignDescriptor.h"

#include "Categories/foreign/ForeignSpecs.h"

namespace Foreign {

const FormKit::CategoryDescriptor &Descriptor()
{
    // The pointers need specs that outlive this record, so a spec function must not return a
    // temporary.
    static const FormKit::CategoryDescriptor descriptor{
        .menuCaption = QStringLiteral("&Foreign"),
        .caption = QStringLiteral("Foreign"),
        .color = 0x808000,
        .helpContext = 370,
        .forms = {
            &frmForeignSpec(),
            &frmForgnW2Spec(),
            &frmForgnW2StateSpec(),
            &frmFWorkInfSpec(),
            &frmFHousInfSpec(),
            &frmNROthIncSpec(),
            &frmUSImmigSpec(),
        },
    };
    return descriptor;
}

} // namespace Foreign
