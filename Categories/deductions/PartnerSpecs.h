#pragma once

#include "Categories/formkit/FormSpec.h"

#include <vector>

// The K-1 form of partnerships and S corporations: one declaration per kind
// of entity (the S corporation's relabels, renumbers and leaves out the
// lines its K-1 does not have), and the K-1 lines both are made from.
namespace Deductions {

// One line of the K-1's detailed information: an amount box bound to a
// column of [K-1 Data2], or a heading (no field). Rows are counted from the
// top of the lines; -1: the S corporation's K-1 has no such line.
struct K1Line {
    const char *field;         // [K-1 Data2] column; null for a heading
    const char *boxLabel;      // "4a(1)"
    const char *caption;
    const char *tag;           // completion Tag
    int row;                   // partnership row
    int sRow;                  // S corporation row, -1: none
    const char *sBoxLabel;     // null: the partnership's
    const char *sCaption;      // null: the partnership's
};

const std::vector<K1Line> &K1Lines();
// The amount boxes' control array: member i is the i-th line with a field.
inline constexpr const char *K1AmountBox = "sicrOrdInc";

// "P" partnership, "S" S corporation.
const FormKit::FormSpec &frmPartnerSpec();
const FormKit::FormSpec &frmPartnerSSpec();

} // namespace Deductions
