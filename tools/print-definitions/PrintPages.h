#pragma once

#include "PLPrint/PrintInstructions.h"
#include "tools/print-definitions/PageKey.h"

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

// What a caption captions, which decides where it prints.
struct Captioned {
    // A caption of one of the page's groups prints beside its rows: beside a
    // row where one of these fields prints by its token (the first the
    // caption's own field; an empty token: any value), or on every row where
    // none is given.
    QStringList fields = {}, tokens = {};
    // One of the page's own heads these items (a column's, with `column`),
    // printed above one of them printed; none: it heads what always prints,
    // or the items laid out after it, given as they are.
    QList<PrintInstruction::Head> heads = {};
    bool column = false;
};

// The instruction of a caption in group `group` (0: the page's own).
PrintInstruction CaptionInstruction(int group, const Captioned &captioned);

// Adds an item to a heading's, once (fields compared without case).
void AddHead(QList<PrintInstruction::Head> &heads, const PrintInstruction::Head &item);

// A [Print Parameters] row: what prints, where and in which type.
struct PrintItem {
    int group = 0;
    QString field, caption;
    PrintInstruction instruction; // its Enum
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
    PageKey key;
    QList<PrintGroup> groups;
    QList<PrintItem> items;
};

// The pages laid out, in the order they were begun.
class Pages {
public:
    // The page of that key, begun when there is none yet.
    PrintPage &Page(const PageKey &key);
    const PrintPage *Find(const PageKey &key) const;
    const std::deque<PrintPage> &All() const { return m_pages; }

    // The pages' rows, page by page.
    QList<Row> GroupRows() const;
    QList<Row> ItemRows() const;

private:
    std::deque<PrintPage> m_pages;
    QHash<PageKey, qsizetype> m_at; // its place
};

} // namespace PrintPages
