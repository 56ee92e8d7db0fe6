#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"

class QLabel;

// The detail forms of the Employment form. Each reads what the Employment
// form handed it as properties before it showed (PrepareDetail): the item's
// text ("ItemText"), its row in the data control ("Row"), its list index
// ("ListIndex"), its [Entity] ("Entity"), the owner's name ("Owner") and
// the child care row's [Entity] ("ChildCareEntity").

// What the W-2, state and household forms share: the item's row (its
// prior-year caption pair shown by it), the caption with the item's text
// and the "Check if complete" box that decides Complete.
class EmploymentDetailForm : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    EmploymentDetailForm(const FormKit::FormSpec &spec, QWidget *parent);

protected:
    void Load() override;
    void PrepareDetail(const FormKit::ControlSpec &button, FormKit::DeclaredDetailForm &form) override;
    int ListIndex() const { return property("ListIndex").toInt(); }
};

class frmRegW2 : public EmploymentDetailForm {
    Q_OBJECT
public:
    explicit frmRegW2(QWidget *parent = nullptr);
};

class frmELFW2 : public EmploymentDetailForm {
    Q_OBJECT
public:
    explicit frmELFW2(QWidget *parent = nullptr);
};

class frmPlState : public EmploymentDetailForm {
    Q_OBJECT
public:
    explicit frmPlState(QWidget *parent = nullptr);
};

class frmHouseEmp : public EmploymentDetailForm {
    Q_OBJECT
public:
    explicit frmHouseEmp(QWidget *parent = nullptr);

protected:
    bool DetailOpening(const FormKit::ControlSpec &button) override;
    bool RefuseDetailChange(const FormKit::ControlSpec &button) override;
};

// The three child care lists: persons for the credit only, the persons'
// expenses and the providers.
class ChildCareListForm : public FormKit::DeclaredDetailForm {
    Q_OBJECT
public:
    ChildCareListForm(const FormKit::FormSpec &spec, QWidget *parent);

protected:
    void Load() override;
    void ItemAdded(FormKit::RepeatedList &list) override;
    // The list form's own rows: those under the child care row (persons and
    // providers), or every person for the credit only.
    // values get the bound values of its marks.
    virtual QString RecordSource(QList<Variant> &values) const;
    // The declared source narrowed to the rows under the child care row.
    QString UnderChildCareRow(QList<Variant> &values) const;
    // Shows a prior-year value beside its caption, both hidden when empty.
    void ShowPrior(const QString &caption, const QString &value);
};

class frmKids : public ChildCareListForm {
    Q_OBJECT
public:
    explicit frmKids(QWidget *parent = nullptr);

protected:
    void ItemAdded(FormKit::RepeatedList &list) override;
};

class frmPersons : public ChildCareListForm {
    Q_OBJECT
public:
    explicit frmPersons(QWidget *parent = nullptr);

protected:
    void Load() override;
    void ItemShown(FormKit::RepeatedList &list) override;
    QString RecordSource(QList<Variant> &values) const override;
};

class frmProvider : public ChildCareListForm {
    Q_OBJECT
public:
    explicit frmProvider(QWidget *parent = nullptr);

protected:
    void ItemShown(FormKit::RepeatedList &list) override;
    QString RecordSource(QList<Variant> &values) const override;
};
