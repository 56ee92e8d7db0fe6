#pragma once

// The kinds of owner a vehicle list, an asset or a home office belongs to:
// the attachment code its rows keep, the parent form number they point back
// with, what the print-out calls the owner, where the owner's row is kept
// and the field its list shows it by.
namespace OwnerKinds {

enum Code : int { Business = 1, Rental = 2, Farm = 3, Occupation = 5 };

struct OwnerKind {
    int code;
    int parentForm;
    const char *kind, *source, *name;
    bool ownEntity; // a vehicle list's entity is the owner's own (an occupation)
};

inline constexpr OwnerKind All[] = {
    {Business, 12000, "Business", "[Form 171] WHERE [Group Name] = 'General Information'", "Business Name", false},
    {Rental, 20016, "Rental property", "[Form 211] WHERE [Group Name] = 'General'", "Prop Location", false},
    {Farm, 20127, "Farm", "[Form 231] WHERE [Group Name] = 'General Information'", "Principal Product", false},
    {Occupation, 20142, "Occupation", "[Form 138] WHERE [Group Name] = 'General' AND [Attachment Code] = 5", "Occupation",
     true},
};

// The kind of that attachment code; null for none.
constexpr const OwnerKind *ByCode(int code)
{
    for (const OwnerKind &owner : All)
        if (owner.code == code)
            return &owner;
    return nullptr;
}

// The parent form number of an owner of that kind.
constexpr int ParentForm(Code code) { return ByCode(code)->parentForm; }

// The attachment code of an owner whose rows point back with that parent
// form number; 0 for any other.
constexpr int CodeOfParentForm(int parentForm)
{
    for (const OwnerKind &owner : All)
        if (owner.parentForm == parentForm)
            return owner.code;
    return 0;
}

} // namespace OwnerKinds
