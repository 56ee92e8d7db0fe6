#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"

#include <QList>

class QCheckBox;
class QComboBox;
class PicCommand;
class Recordset;
class Variant;
class YesNo;

// The detail forms of businesses, farms, rental properties and occupations.
// Every one reads what its opener handed it: the Qt properties the opener
// sets before showing it ("Title", "ParentForm", "ParentEntity", "Entity",
// "AttachmentCode", "DetailNumber", "HelpID", "ItemText", "Row",
// "ListIndex"), else the opener's context (the button's item, entity and
// settings), so that any category can open them.
class AssetDetailForm : public FormKit::DeclaredDetailForm {
    Q_OBJECT
    // Read by the library's completion: a form judging it by rules of its own.
    Q_PROPERTY(bool ImComplete READ ImComplete)

public:
    AssetDetailForm(const FormKit::FormSpec &spec, QWidget *parent);

    int ParentForm() const;
    qint32 ParentEntity() const;
    // The entity handed as "Entity" (an occupation's), else the opener's row's.
    qint32 OpenerEntity() const;
    int AttachmentCode() const;
    int DetailNumberGiven() const;
    QString ItemText() const;
    int ListIndex() const;

    YesNo *Question(const QString &name) const;
    PicCommand *Button(const QString &name) const;
    QComboBox *Combo(const QString &name) const;
    QCheckBox *Check(const QString &name) const;

protected:
    void Load() override;
    // An item shown the first time is marked shown; its detail buttons keep
    // the statuses their row holds (the form derives others itself).
    bool ItemFirstShown(FormKit::RepeatedList &list) override;
    // What narrows a data control's declared source to the opener's rows
    // (" AND [Entity] = ?"), values getting its marks' bound values; empty:
    // the declared source.
    virtual QString Narrowing(const QString &dataControl, QList<Variant> &values) const;

    // The current row of a data control; null when it has none.
    Recordset *Row(const QString &dataControl) const;
    Variant Field(const QString &dataControl, const QString &field) const;
    bool PriorYearRow(const QString &dataControl) const;
    // The status the opener's button holds (a form writing it) or handed in.
    int GivenStatus() const;

private:
    QVariant Given(const char *name) const;
};

// Depreciable assets of one business, farm or rental property.
class frmDepr : public AssetDetailForm {
    Q_OBJECT

public:
    explicit frmDepr(QWidget *parent = nullptr);

    // What the listed-property and disposal forms read of the current asset.
    qint32 AssetNumber() const;
    qint32 SaleNumber() const;
    QString AssetText() const;
    int AssetCount() const;

protected:
    void Load() override;
    QString Narrowing(const QString &dataControl, QList<Variant> &values) const override;
    int CloseStatus() override;
    bool ItemFirstShown(FormKit::RepeatedList &list) override;
    void ItemShown(FormKit::RepeatedList &list) override;
    void ItemAdded(FormKit::RepeatedList &list) override;
    bool DetailOpening(const FormKit::ControlSpec &button) override;
    void DetailClosed(const FormKit::ControlSpec &button, int status) override;
    std::unique_ptr<FormKit::DeclaredDetailForm> MakeDetailForm(const QString &name) override;

private:
    void FillLists();
    bool PriorYear() const;
    void AssetTypeChosen();
    void MethodChosen();
    void LifeRule();
    void LifeByDate();
    void DateChanged();
    void ExpenseQuestionRule();
    void AdditionalInformationRule();
    bool RefuseDisposalChange();
    void WriteField(const QString &field, const Variant &value);
    QString MethodCode() const;
    void SetMethod(const QString &code);
    void SetLife(const Variant &life);

    bool m_loading = false;
};

// The listed property of the asset shown in the asset form.
class frmListed : public AssetDetailForm {
    Q_OBJECT

public:
    explicit frmListed(QWidget *parent = nullptr);

protected:
    void Load() override;
    int CloseStatus() override;
    void Saved(int status) override;
    void Cancelled() override;

private:
    frmDepr *Depr() const;
    void TypeChosen(int index);
    bool GeneralAnswered() const;

    bool m_madeListed = false;
    bool m_madeGeneral = false;
};

// The sale of an asset disposed of outright.
class frmDisposal : public AssetDetailForm {
    Q_OBJECT

public:
    explicit frmDisposal(QWidget *parent = nullptr);

protected:
    void Load() override;
    void Saved(int status) override;
    void Cancelled() override;

private:
    frmDepr *Depr() const;
    void SetDateSold(const QString &text);
};

// The depreciation of an asset sold on installment (from the installment
// sale form, whose current row it shows).
class frmDeprInst : public AssetDetailForm {
    Q_OBJECT

public:
    explicit frmDeprInst(QWidget *parent = nullptr);
};

// The vehicles of a business, farm, rental property or occupation, each
// with its depreciable-asset row (parent form 20142).
class frmVehicleInfo : public AssetDetailForm {
    Q_OBJECT

public:
    explicit frmVehicleInfo(QWidget *parent = nullptr);

    qint32 ListEntity() const { return m_listEntity; }

protected:
    void Load() override;
    QString Narrowing(const QString &dataControl, QList<Variant> &values) const override;
    void Saved(int status) override;
    void ItemShown(FormKit::RepeatedList &list) override;
    void ItemAdded(FormKit::RepeatedList &list) override;
    bool DetailOpening(const FormKit::ControlSpec &button) override;

private:
    qint32 CurrentAssetNumber() const;
    void SyncShownVehicle();

    qint32 m_listEntity = 0;
    qint32 m_shownAsset = 0;
};

// The homes used for one business, farm or occupation.
class frmBusHome : public AssetDetailForm {
    Q_OBJECT

public:
    explicit frmBusHome(QWidget *parent = nullptr);

    bool HasImComplete() const override { return true; }
    bool ImComplete() override;

protected:
    void Load() override;
    void ItemAdded(FormKit::RepeatedList &list) override;
    bool DetailOpening(const FormKit::ControlSpec &button) override;
    void PrepareDetail(const FormKit::ControlSpec &button, FormKit::DeclaredDetailForm &form) override;

private:
    QString OwnerField() const;
};

// The mortgage interest a home's owner paid to individuals.
class frmBusHomeInterest : public AssetDetailForm {
    Q_OBJECT

public:
    explicit frmBusHomeInterest(QWidget *parent = nullptr);

    bool HasImComplete() const override { return true; }
    bool ImComplete() override;

protected:
    void Load() override;
};

// The general information of the Employment form's current business.
class frmCGenInfo : public AssetDetailForm {
    Q_OBJECT

public:
    explicit frmCGenInfo(QWidget *parent = nullptr);

protected:
    void Load() override;
    void Saved(int status) override;
    bool DetailOpening(const FormKit::ControlSpec &button) override;

private:
    void AccountingChecked(const QString &box, bool checked);
    void InventoryChecked(const QString &box, bool checked);
    void WriteBusiness(const QString &field, const Variant &value);

    bool m_showing = false;
};

// The general information of the Employment form's current farm.
class frmFGenInfo : public AssetDetailForm {
    Q_OBJECT

public:
    explicit frmFGenInfo(QWidget *parent = nullptr);

protected:
    void Load() override;
    void Saved(int status) override;

private:
    void MethodChecked(bool accrual, bool checked);

    bool m_loading = false;
};

// The short list of a business's vehicles.
class frmCarTruckC4 : public AssetDetailForm {
    Q_OBJECT

public:
    explicit frmCarTruckC4(QWidget *parent = nullptr);

protected:
    void Load() override;
    void Saved(int status) override;
    void ItemShown(FormKit::RepeatedList &list) override;
};
