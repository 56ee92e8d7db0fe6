/*
 * Builds and fills the import details window: two lists, one of references that found no place and
 * one of rows added, under the file name and version. AddRefNumber and AddTableNGroup join their
 * values with tabs into one line and hand it to AddLine, which drops repeats and splits the line
 * into columns. The file name and version are only held until Display copies them to the labels,
 * so they must be set before it is called.
 */
#include "PLGlobal/interchange/frmTxf.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

namespace {

// Twips at 96 dots per inch.
int TxfPx(int twips)
{
    // Whole-number division drops the remainder: the window's 6435 by 5550 twips become 429 by 370
    // pixels.
    return twips / 15;
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TxfPx(left), TxfPx(top), TxfPx(width), TxfPx(height));
}

QLabel *AddLabel(QWidget *parent, const QString &text, const QRect &at, const char *name = nullptr)
{
    auto *label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    label->setGeometry(at);
    return label;
}

// A list box with tab stops: one column per stop, at the stops' places (a
// dialog unit is a quarter of the average character width).
QTreeWidget *AddList(QGroupBox *frame, const char *name, const QString &header, const QList<int> &tabStops)
{
    AddLabel(frame, header, TwipsRect(120, 225, 5895, 195));
    auto *list = new QTreeWidget(frame);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(TwipsRect(120, 420, 5955, 1815));
    // The text after the last stop needs a column too, so three stops make four columns.
    list->setColumnCount(int(tabStops.size()) + 1);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    const int charWidth = list->fontMetrics().averageCharWidth();
    int previous = 0;
    for (int i = 0; i < tabStops.size(); ++i) {
        // Stops count from the left edge, so a width is the distance from the stop before. With
        // 6-pixel characters, stops 36, 72 and 103 give widths of 54, 54 and 46.
        list->setColumnWidth(i, (tabStops.at(i) - previous) * charWidth / 4);
        previous = tabStops.at(i);
    }
    return list;
}

// Turns null by itself when the window is destroyed, so Instance can then make a new one instead
// of returning a dangling pointer.
QPointer<frmTxf> theReport;

} // namespace

frmTxf *frmTxf::Instance(bool create)
{
    if (!theReport && create)
        theReport = new frmTxf();
    return theReport;
}

frmTxf::frmTxf()
{
    setObjectName(QStringLiteral("frmTxf"));
    setWindowTitle(QStringLiteral("TXF Import Details"));
    setModal(false);
    setFixedSize(TxfPx(6435), TxfPx(5550));

    AddLabel(this, QStringLiteral("File Name"), TwipsRect(120, 120, 3315, 195));
    m_lblFileName = AddLabel(this, QString(), TwipsRect(120, 360, 3315, 255), "lblFileName");
    AddLabel(this, QStringLiteral("Version"), TwipsRect(3540, 120, 2775, 195));
    m_lblVersion = AddLabel(this, QString(), TwipsRect(3540, 360, 2775, 255), "lblVersion");

    auto *notImported = new QGroupBox(QStringLiteral("Items Not Imported"), this);
    notImported->setGeometry(TwipsRect(120, 660, 6195, 2355));
    m_lstRefNumbers = AddList(notImported, "lstRefNumbers",
                              QStringLiteral("Number    Tax Form    Line #       Description"), {36, 72, 103});

    auto *imported = new QGroupBox(QStringLiteral("Items Imported"), this);
    imported->setGeometry(TwipsRect(120, 3060, 6195, 2370));
    m_lstImported = AddList(imported, "lstImported",
                            QStringLiteral("Table Name") + QString(8, QLatin1Char(' ')) + QStringLiteral("Group Name") +
                                QString(70, QLatin1Char(' ')) + QStringLiteral("Entity"),
                            {54, 240});
}

// Empties the lists only; the file name and version stay until they are set again or Display finds
// both lists empty.
void frmTxf::Clear()
{
    m_lstRefNumbers->clear();
    m_lstImported->clear();
}

void frmTxf::AddLine(QTreeWidget *list, const QString &line)
{
    // The whole line is compared, case included, so rows that differ only in entity are both
    // listed.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->data(0, Qt::UserRole).toString() == line)
            return;
    auto *item = new QTreeWidgetItem(list, line.split(QLatin1Char('\t')));
    // Keeps the unsplit line for the comparison above and for Lines.
    item->setData(0, Qt::UserRole, line);
}

void frmTxf::AddRefNumber(std::int16_t refNumber, const QString &text)
{
    // Tabs within text spread it over the columns after the number.
    AddLine(m_lstRefNumbers, QString::number(refNumber) + QLatin1Char('\t') + text);
}

void frmTxf::AddTableNGroup(const QString &tableName, const QString &groupName, std::int32_t entity)
{
    AddLine(m_lstImported, tableName + QLatin1Char('\t') + groupName + QLatin1Char('\t') + QString::number(entity));
}

void frmTxf::Display()
{
    if (m_lstRefNumbers->topLevelItemCount() == 0 && m_lstImported->topLevelItemCount() == 0) {
        m_version.clear();
        m_fileName.clear();
        close();
        return;
    }
    m_lblVersion->setText(m_version);
    m_lblFileName->setText(m_fileName);
    show();
    // Paints at once, without waiting for control to return to the event loop.
    repaint();
}

QStringList frmTxf::Lines(const QString &listName) const
{
    // Any name other than lstImported selects the references not imported.
    const QTreeWidget *list = listName == QLatin1String("lstImported") ? m_lstImported : m_lstRefNumbers;
    QStringList lines;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        lines << list->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return lines;
}
