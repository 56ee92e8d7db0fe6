#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"
#include "platform/values/Variant.h"

// The Personal category's detail forms.

// More about the current dependent: the questions that decide exemptions and
// the earned income credit. Opened by the Dependents panel's detail button
// (its status handed back through DetailStatus).
class frmDependentInfo : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmDependentInfo(QWidget *parent = nullptr);

    // Set by the opener before the form shows.
    QString DepFirstName;
    int MonthsInHome = 0;
    Variant DateOfBirth; // the dependent's date of birth as entered; Null when none

    // True for a dependent 19 to 23 years old at the end of 2001.
    bool AgeRule() const;

protected:
    void Load() override;
    void Saved(int status) override;
};

// Disability of the taxpayer or the spouse ([Form 320]); writes its status
// into the opener's button.
class frmDisabled : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmDisabled(QWidget *parent = nullptr);

    // True for the taxpayer, False for the spouse; set before the form shows.
    void SetTP_SP(bool taxpayer) { m_taxpayer = taxpayer; }

protected:
    void Load() override;

private:
    bool m_taxpayer = true;
};

// The address the return is mailed to when it differs from the home
// address; writes its status into the opener's button.
class frmDiffaddr : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmDiffaddr(QWidget *parent = nullptr);
};
