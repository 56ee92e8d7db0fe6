#pragma once

class CClientData;

// The Retirement category's data rules over the client database: the group
// of new distribution rows, the move of the distributions to the
// electronic-filing form before an export, and the pre-answering after an
// import. None of them needs the form.
namespace Retirement {

// Category index of Retirement.
constexpr int Category = 5;

// The [Miscellaneous] entry holding the group id new distribution rows get.
inline constexpr char DistributionGroupEntry[] = "1099-R Group ID";

// Sets the distributions' group entry to the group of form 353 when it is
// empty.
void FillDistributionGroup(CClientData &clientData);

// Before a recall file: when the return is filed electronically or the firm
// shows detail forms, the distribution rows of form 353's group go to the
// group of form 184 (its alias), which carries the payer details.
void CleanUp(CClientData &clientData);

// After an import: answers each panel whose rows exist and sets the
// distributions' group entry; True when a panel was answered.
bool PreAnswer(CClientData &clientData);

} // namespace Retirement
