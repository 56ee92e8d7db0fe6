#pragma once

#include "Categories/formkit/DeclaredCategoryForm.h"

#include <memory>

class PersonalProfile;
class QComboBox;

// The Personal category form: its declaration plus its own rules (filing
// status and the spouse panel, the spouse and dependents' captions, the name
// rules, the home state) and the Personal Profile questionnaire.
class frmPersonal : public FormKit::DeclaredCategoryForm {
    Q_OBJECT

public:
    explicit frmPersonal(QWidget *parent = nullptr);
    ~frmPersonal() override;

    void SetName(const QString &first, const QString &last, const QString &ssn) override;
    void SaveProfile() override;
    void LoadProfile(bool build) override;

    PersonalProfile &Profile() const { return *m_profile; }

    // The filing status rule, as a choice in the list runs it; position 0 to
    // 7, -1 for none.
    void ChooseFilingStatus(int position);

protected:
    void AfterLoad() override;
    void PanelShown(int panel) override;
    void BeforeSave() override;
    bool DetailOpening(const FormKit::ControlSpec &button) override;
    void PrepareDetail(const FormKit::ControlSpec &button, FormKit::DeclaredDetailForm &form) override;
    void ItemShown(FormKit::RepeatedList &list) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void WireNames();
    void WireAddress();
    void WireElectronicFiling();
    void FilingStatusRule(int position);
    // A choice of filing status judged before the list takes it, as a text
    // entry is: false when it is refused (told once the key's handler has
    // returned) or first asked about (the choice then taken on OK).
    bool FilingStatusTaken(int position);
    int StoredFilingStatus() const;
    void ReturnToStoredFilingStatus();
    void SpouseCaptions(bool atLoad);
    void DependentCaptions();
    void UpdateMainCaption();
    QComboBox *Combo(const QString &name) const;

    std::unique_ptr<PersonalProfile> m_profile;
    bool m_returning = false;
};
