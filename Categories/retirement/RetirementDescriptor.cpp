/*
 * Gathers the category's caption, help context and form declarations in one descriptor, built at
 * the first call and kept, so the reference and the spec pointers in it stay valid.
 */
#include "Categories/retirement/RetirementDescriptor.h"

#include "Categories/retirement/RetirementSpecs.h"

namespace Retirement {

const FormKit::CategoryDescriptor &Descriptor()
{
    static const FormKit::CategoryDescriptor descriptor{
        .menuCaption = QStringLiteral("Re&tirement"),
        .caption = QStringLiteral("Retirement"),
        .color = 0x800080,
        .helpContext = 360,
        .forms = {
            &frmRetireSpec(),
            &frmElfIRASpec(),
            &frmElfPensnSpec(),
        },
    };
    return descriptor;
}

} // namespace Retirement
