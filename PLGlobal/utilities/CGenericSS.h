#pragma once

#include "platform/values/Variant.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class CNotes;
class Spread;
class Utilities;
class frmGenericSS;

// The spreadsheet dialog object: one per process, bound to the root object
// and the notes object. A form sets the fields below, describes each column
// with SetColumnInfo, calls Display, then reads Cancelled and DetailStatus.
// Display loads the rows of a [Form NNN] table into the window's grid,
// shows it modally, writes the rows back unless the user cancelled, and
// clears the settings (DetailStatus and DetailNumber stay).
class CGenericSS : public QObject {
    Q_OBJECT
public:
    explicit CGenericSS(QObject *parent = nullptr);
    ~CGenericSS() override;

    // Comma-separated columns that may not be edited on pro forma rows.
    QString LockedColumns;
    // Description of the free row below the canned rows.
    QString NonCannedDescr;
    int FormNumber = 0;
    // The table used instead of "[Form " & FormNumber & "]".
    QString TableName;
    QString GroupName;
    // An extra condition on the rows ("[Entity] = 3", "[Entity] = ?").
    QString Criteria;
    // The values of the "?" marks in Criteria, in order (a new row takes
    // the value of each "[Field] = ?").
    QList<Variant> CriteriaValues;
    QString Title;
    QString Prompt;
    qint32 HelpID = 0;
    // A grid row to hide; 0 for none.
    int SpecialRequest = 0;
    // "mm/yy", "yy" or empty.
    QString DateStyle;
    // Blank 0, Partial 1, Complete 2: the caller's before, the window's after.
    int DetailStatus = 0;
    int DetailNumber = 0;
    // Header row height in grid units; 0 for the default.
    int HeaderHeight = 0;
    bool HideCanned = false;
    // Accepted and reset; nothing else.
    int GraphType = 0;
    QString GraphBottomNote;

    bool AllEntriesRemoved() const { return m_allEntriesRemoved; }
    bool Cancelled() const { return m_cancelled; }

    // Describes column Column (from 1) of the grid; a Width of 0 takes the
    // kind's default. A non-empty GraphLegend puts the column in the
    // two-year graph.
    void SetColumnInfo(int Column, const QString &ColType, const QString &Header, const QString &FieldName,
                       float Width = 0, bool Locked = false, const QString &GraphLegend = QString(),
                       const Variant &Other = Variant(QString()));
    // The row lists of the two-year graph's totals (GetSSTotal).
    void SetGraphQualifications(const QString &IgnoreRows = QString(), const QString &SubtractRows = QString(),
                                const QString &OnlyRows = QString());
    void Display();

    // For the library: the root object binds the notes object at start-up
    // and drops both at shutdown.
    void SetObjects(Utilities *utilities, CNotes *notes);
    void ReleaseObjects();
    Utilities *UtilitiesObject() const { return m_utilities; }
    CNotes *NotesObject() const { return m_notes; }
    // True while the window is shown.
    bool IsDisplaying() const { return m_displaying; }
    void SetDisplaying(bool displaying) { m_displaying = displaying; }
    int SpecialRequestValue() const { return SpecialRequest; }
    // The two-year comparison graph of the grid's graphed columns.
    void ShowTwoYearGraph();

    // The window of the current use, made when first needed (for tests and
    // the window itself); null between uses.
    frmGenericSS *Window() const;

private:
    frmGenericSS &LoadWindow();
    void UnloadWindow();
    void ShowOn(Spread &grid, int &line);
    void Reset();
    void SetGraphState(bool enabled);

    Utilities *m_utilities = nullptr;
    CNotes *m_notes = nullptr;
    QPointer<frmGenericSS> m_window;
    // Index = column; index 0 unused.
    QVector<QString> m_fieldNames;
    QVector<QString> m_graphLegends;
    QString m_ignoreRows;
    QString m_subtractRows;
    QString m_onlyRows;
    bool m_displaying = false;
    bool m_cancelled = false;
    bool m_allEntriesRemoved = false;
};
