#pragma once

#include "PLPrint/PrintInstructions.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <deque>

// The pages laid out, as values: each page's groups and items, turned into
// the print definitions' rows once all are laid out.
namespace PrintPages {

// One row: column name -> cell (a missing column is Null).
using Row = QMap<QString, QString>;

// An item a heading heads: its group and field.
struct HeadedItem {
    int group = 0;
    QString field;
};

// What an item is to the page layout (its Enum): a role, with a heading's
// items, or a value token (a filled caption's too).
struct ItemToken {
    PrintInstruction::Role role = PrintInstruction::Role::None;
    QString value;           // what a value prints as; a filled caption's value token
    QStringList alsoFields;  // a filled caption's other fields
    QStringList alsoTokens;  // what each of them prints by (by place; none: any value)
    QList<HeadedItem> heads; // a heading's items (none: it heads what always prints)

    ItemToken() = default;
    ItemToken(const QString &valueToken) : value(valueToken) {}
    ItemToken(PrintInstruction::Role role, const QString &valueToken = QString()) : role(role), value(valueToken) {}
    ItemToken(PrintInstruction::Role role, const QList<HeadedItem> &heads) : role(role), heads(heads) {}
    // A filled caption drawn where its field (by `valueToken`) or one of
    // `fields` (by its token in `tokens`) holds a value that prints.
    static ItemToken FilledAny(const QStringList &fields, const QStringList &tokens = {}, const QString &valueToken = QString());

    QString Text() const;
};

// Adds an item to a heading's, once (fields compared without case).
void AddHead(QList<HeadedItem> &heads, const HeadedItem &item);

// A [Print Parameters] row: what prints, where and in which type.
struct PrintItem {
    int group = 0;
    QString field, caption;
    ItemToken token;
    int controlType = 0, left = 0, top = 0, right = 0, bottom = 0;
    double size = 9;
    int weight = 400;
    bool italic = false;
};

// A [Group Info] row: the rows a group's items print from, and how many
// print on a sheet.
struct PrintGroup {
    int id = 0;
    QString table = {}, groupName = {}, formNumber = {}, criteria = {};
    // The field naming the item a page prints for, and the item's rows' field naming it.
    QString parentEntityField = {}, childEntityField = {};
    QString cannedFieldName = {};
    int lines = 0;   // a sheet's
    int spacing = 0; // between two of them (0: none given)
};

// A [Print Order] row: a page of a category's section, or a page attached to it.
struct PrintOrder {
    QString category, page;
    int formPosition = 0, attachmentPosition = 0;
    int selectionMask = 7; // 1 a run without detail, 2 with the firm's detail, 4 filed electronically
    QString attachment = {}; // empty: the page itself
};

Row OrderRow(const PrintOrder &order);

struct PrintPage {
    QString name;
    QString opener; // the page of the list whose items it prints for (empty: none)
    QList<PrintGroup> groups;
    QList<PrintItem> items;
};

// The pages laid out, in the order they were begun.
class Pages {
public:
    // The page of that name (case ignored), begun when there is none yet.
    PrintPage &Page(const QString &name);
    const PrintPage *Find(const QString &name) const;
    const std::deque<PrintPage> &All() const { return m_pages; }

    // The pages' rows, page by page.
    QList<Row> GroupRows() const;
    QList<Row> ItemRows() const;

private:
    std::deque<PrintPage> m_pages;
    QHash<QString, qsizetype> m_at; // lower-case name -> its place
};

} // namespace PrintPages
