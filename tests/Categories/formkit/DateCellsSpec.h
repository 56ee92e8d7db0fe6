#pragma once

#include "Categories/formkit/FormSpec.h"

// A detail form of one declared grid whose second column holds date cells,
// rows of [Form 902] ([Group Name] 'Paid', [Paid]).
inline const FormKit::FormSpec &DateCellsSpec()
{
    using namespace FormKit;
    static const FormSpec spec{
        .name = "frmDateCellsSample",
        .caption = "Date Cells Sample",
        .tag = "DateCellsSample",
        .panels = {{.index = 0, .caption = "Dates", .handMade = "picGrid"}},
        .grids = {{.name = "ss", .tag = "I", .frame = "fraGrid",
                   .columns = {{GridCell::Caption, "Payment", 10}, {GridCell::Date, "Date", 10, "[Paid]"}},
                   .table = "[Form 902]", .criteria = "[Group Name] = 'Paid'", .rows = 6, .rowCaption = "Payment %1"}},
    };
    return spec;
}
