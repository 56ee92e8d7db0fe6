#pragma once

#include "Categories/Database/TemplateSource.h"
#include "Categories/formkit/FormSpec.h"
#include "tools/print-definitions/PageKey.h"
#include "tools/print-definitions/PrintPages.h"
#include "tools/print-definitions/RecordSource.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <unordered_map>

// Lays out declared forms as print pages: one print form per panel
// ("frmPersonal.0"), with the questions' captions and answers, amounts
// right-aligned beside their prior-year twins, a form's repeated items as a
// repeated group, and sheets as tables; and the [Print Order] rows that put a
// category form's pages, with its detail forms' pages attached, in the
// category's section.
class PrintDefinitionGenerator {
public:
    using Row = PrintPages::Row;

    // The master template's tables: the client tables the forms read and
    // their [Form Info] groups.
    explicit PrintDefinitionGenerator(const QList<TemplateTable> &masterTemplate);

    // The print forms laid out by hand: a detail button naming no form (its
    // form's class opens what it shows) attaches the hand-written page named
    // after it ("frmInvestmt.cmdIntInc"), as it does a grid's page printed for
    // it; a panel with nothing declared to print takes its place in the
    // section with the hand-written page of its name ("frmDeduct.3").
    void NoteHandWrittenPages(const QList<TemplateTable> &printSources);

    // Adds the pages of one form (and, for a category form, its section's rows).
    void AddForm(const FormKit::FormSpec &form, const QList<const FormKit::FormSpec *> &allForms);

    // A form's sheet page ("frmEmployment.cmdCExpenses").
    static PageKey SheetPage(const FormKit::FormSpec &form, const FormKit::SheetSpec &sheet) { return {form.name, sheet.name}; }

    // The rows laid out, as the print definitions' tables take them.
    QList<Row> groupRows() const { return m_pages.GroupRows(); }
    QList<Row> itemRows() const { return m_pages.ItemRows(); }
    QList<Row> orderRows() const;

private:
    struct ClientTable {
        QHash<QString, DataTypeEnum> types; // lower-case column name -> type
        QString firstColumn;
    };
    struct Source {
        QString table, groupName, criteria;
        QString itemField; // on a linked page: the field holding the opener's item number
        QString openerField; // the opener's field it holds (its item's key when empty)
        FormKit::RowKeys keys = {}; // those its data control declares
    };
    // The item of an opener's list a detail page is printed for: the list's
    // rows (the linked records) and what the button hands the form.
    struct Link {
        PageKey key;        // the opener's page ("frmRealEst.3")
        Source rows;        // the opener's rows, numbered by [Entity]
        QString nameField;  // the field naming an item
        QString nameToken;  // how the name field prints (a person's "TS" by "TSJCode")
        QString listSource; // the list's record source, whose rows' positions number its items
        int parentForm = 0, attachmentCode = 0;
        // A form opened instead of a sheet shows the sheet's rows.
        const FormKit::SheetSpec *shownAs = nullptr;
        // Items kept under owners of several kinds: the kind linked (its
        // attachment code), each item headed by its owner, by the owners' key.
        int ownerKind = 0;
        QString ownerEntity;
    };
    struct PageState {
        PageKey key;
        QList<Source> groups; // by Group ID - 1
        QList<bool> repeated;
        qsizetype firstGroupRow = 0; // where the page's groups laid out start
        QHash<int, QPair<int, int>> lines; // by Group ID: a repeated group's own lines a sheet and spacing
    };
    class PanelPageLayout; // lays out one panel page (PanelPages.cpp)
    // A column of a sheet as printed.
    struct SheetField {
        QString name, header, token;
        double width;
        bool amount;
    };
    QList<SheetField> SheetFields(const FormKit::SheetSpec &sheet) const;

    // The captions a control's form's class chooses by a row's value: pairs
    // of value and caption, and a lone one for any other value.
    QStringList ChosenCaptions(const FormKit::PrintedAnswer &printed) const;
    // A declared record source (a data control's, a grid's), read the first time it is asked for.
    const DeclaredSource &Declared(const QString &recordSource) const;
    // A criterion's condition, read the first time it is asked for.
    const SqlCondition &ReadCondition(const QString &criteria) const;
    // The field a criterion compares with the opener's item ("[Entity] = {Entity}",
    // "[Parent Entity] = %1", "[Like Sale No] = {[Sale Number]}"); empty when
    // there is none. `openerField` takes the field of the opener's row it is
    // compared with (empty for its entity).
    QString ItemField(const QString &criteria, QString *openerField = nullptr) const
    {
        return ReadCondition(criteria).ItemField(openerField);
    }
    // A criterion without the conditions on what the opener hands a form when it
    // opens ("[Entity] = {Entity}", "[Entity] = %1"): the print-out selects the
    // item's rows by its entity itself.
    QString WithoutOpenerValues(const QString &criteria) const;
    // The value token of a bound control: what its stored value prints as. A
    // question prints Yes or No; a coded list or options the chosen entry's text
    // (a person's list the taxpayer-spouse-joint codes, a list of the accountant's
    // enumerations their text); a state list the state's name; a percentage as typed.
    QString ValueToken(const FormKit::ControlSpec &control, DataTypeEnum type) const;
    Source SourceOf(const QString &recordSource) const { return SourceOf(Declared(recordSource)); }
    // With `criteria`, the parts of the condition its criteria hold.
    static Source SourceOf(const DeclaredSource &declared, SqlCondition *criteria = nullptr);
    // A declared source the print-out can read as it stands (no opener's values in it); empty for another.
    QString ReadableSource(const QString &recordSource) const;
    // A source joining two tables on a key ("FROM [A] INNER JOIN [B] ON
    // [A].[K] = [B].[K]"): the items (A's rows, itemField the key) and their
    // lines (B's rows, itemField the key); false for any other source.
    bool ReadJoin(const DeclaredSource &declared, Source &items, Source &lines) const;
    // Whether the print-out can select a bound value's rows.
    bool SelectsRows(const FormKit::FormSpec &form, const FormKit::ControlSpec &control) const;
    // A data control's rows as a page selects them; on a linked page, with
    // the field compared with the item's number.
    Source GroupSource(const FormKit::DataControlSpec &data, const Link *link) const;
    // The opener's items some of whose rows a group prints, by the opener's field given.
    QString ItemSubquery(const Source &source) const;
    // The field of a linked page's opener's rows that its rows are compared
    // with: the one named, else the key the opener's data control declares
    // for their items.
    static QString OpenerKey(const Link &link, const QString &openerField);
    // The data control of a form's owners of several kinds, whose rows keep their kind.
    static const FormKit::DataControlSpec *KindOwner(const FormKit::FormSpec &form);
    bool PanelPrints(const FormKit::FormSpec &form, const FormKit::PanelSpec &panel) const;
    bool HasPage(const FormKit::FormSpec &form, const FormKit::PanelSpec &panel) const;
    // Each returns the page's key; a linked page is made once per opener,
    // and a page none of whose rows belong to the item is the unlinked one.
    PageKey AddPanelPage(const FormKit::FormSpec &form, const FormKit::PanelSpec &panel, const Link *link = nullptr);
    PageKey AddSheetPage(const FormKit::FormSpec &form, const FormKit::SheetSpec &sheet, const Link *link = nullptr);
    // The page of a grid's rows: named after the button it prints for, or its panel's.
    void AddGridPage(const FormKit::FormSpec &form, const FormKit::GridSpec &grid);
    // A grid's rows printed on a panel page among its boxes, below `top`.
    void AddGridAmongBoxes(PageState &page, const FormKit::GridSpec &grid, const Link *link, int top);
    void AddLinkGroup(PageState &page, const Link &link, const QStringList &itemRows, const QString &openerField);
    void AddSection(const FormKit::FormSpec &form);
    // A list's items' pages of their own (`ListFormPages`): its buttons' forms' pages joined per item (JoinedPages.cpp).
    void AddItemFormPages(const FormKit::FormSpec &form, const FormKit::ListSpec &list);
    void AddJoinedPage(const PageKey &page, const QString &title, const QList<PageKey> &parts, const QString &itemCriteria,
                       const QString &formNumber);
    int GroupFor(PageState &page, const Source &source, bool repeated);
    void AddItem(const PageKey &page, int group, const QString &field, const QString &caption,
                 const PrintInstruction &instruction, int controlType, int left, int top, int right, int bottom,
                 double size = 9, int weight = 400, bool italic = false);

    // The group of a source's rows: its table, its group and the form
    // number by which the print-out finds the group in [Form Info].
    PrintPages::PrintGroup GroupOf(int id, const Source &source) const;
    // A group of a page; the caller may fill further columns.
    PrintPages::PrintGroup &AddGroup(const PageKey &page, int id, const QString &table, const QString &criteria, int lines,
                                     int spacing);
    DataTypeEnum FieldType(const QString &table, const QString &field) const;
    bool HasColumn(const QString &table, const QString &field) const;
    // The field an opener's list names its items by, when a list of
    // another form lists the rows of `source` (empty when none does).
    QString ListNameField(const FormKit::FormSpec &form, const Source &source) const;
    // The heading of a sheet's or grid's free rows below its fixed ones, printed above a free row printed.
    void AddFreeRowsHeading(const PageKey &page, const QString &text, const QList<PrintInstruction::Head> &heads, int left,
                            int right, int top);
    // Heads a page whose group prints one item a page: a field as its token
    // prints it, and a second one beside it when given.
    void AddItemHeading(const PageKey &page, int group, const QString &field, const QString &token,
                        const QString &second = QString(), const QString &secondToken = QString());

    mutable std::unordered_map<QString, DeclaredSource> m_declared; // record source -> as read (kept where it is)
    mutable std::unordered_map<QString, SqlCondition> m_conditions; // criterion -> as read
    QHash<QString, ClientTable> m_tables;      // lower-case table name
    QHash<QString, TemplateTable> m_referenceRows; // lower-case table name -> a table the template fills
    QHash<QString, int> m_formInfo;            // "form|group" (lower case) -> Group ID
    QSet<PageKey> m_handWritten;               // the print forms laid out by hand
    // Pages printed once per item of a list its form's class fills: their items' group, and the conditions under which an
    // item holds something printed (its pages attached added to them).
    struct ItemPage {
        qsizetype group; // its place among the page's groups
        QString rows;
        QStringList holds;
    };
    QHash<PageKey, ItemPage> m_itemPages;
    QHash<QString, int> m_cannedRows;          // "form|group" (lower case) -> fixed rows with a caption
    QHash<QString, QString> m_longestCanned;   // "form|group" (lower case) -> its longest caption
    PrintPages::Pages m_pages;
    QList<PrintPages::PrintOrder> m_order;
    const QList<const FormKit::FormSpec *> *m_forms = nullptr; // the forms being laid out
};

// The three print-definition tables of the hand-written sources with the
// generated rows added: a print form that has hand-written [Group Info] or
// [Print Parameters] rows keeps only those, and a generated print form
// already named in the hand-written [Print Order] gets no generated order row.
QList<TemplateTable> MergePrintDefinitions(const QList<TemplateTable> &handWritten,
                                           const PrintDefinitionGenerator &generated);
