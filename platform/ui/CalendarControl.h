#pragma once

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class CalendarControl;

// A named day style: the back colour of a day's cell and, when valid, the
// colour of its text (otherwise the control's own).
struct DayStyle {
    QString Name;
    QColor BackColor;
    QColor ForeColor;
};

// One day of a calendar control: its caption, value tag, style name and
// selected flag. A handle: it reads and writes the control's own values.
class CalendarDay {
public:
    CalendarDay(CalendarControl &control, const QDate &date) : m_control(&control), m_date(date) {}

    QDate Date() const { return m_date; }
    // The date as text, "m/d/yyyy".
    QString DateText() const;
    // 1 Sunday to 7 Saturday.
    int WeekDay() const;

    QString Caption() const;
    void SetCaption(const QString &caption);
    // No value until one is set.
    std::optional<int> TagVariant() const;
    void SetTagVariant(std::optional<int> tag);
    QString StyleSet() const;
    void SetStyleSet(const QString &style);
    bool Selected() const;
    void SetSelected(bool selected);

private:
    CalendarControl *m_control;
    QDate m_date;
};

// What the month and year calendars share: the shown date, the range of
// dates that can be reached, a caption, value tag, style and selected flag
// per day, the named day styles, and the keyboard: the arrows move the
// focused day (a day or a week), Page Up and Page Down a month (with Ctrl a
// year), Home and End to the first and last day of the shown month, Space
// and Enter select the focused day and report it activated.
class CalendarControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QDate Date READ Date WRITE SetDate)
    Q_PROPERTY(QDate MinDate READ MinDate WRITE SetMinDate)
    Q_PROPERTY(QDate MaxDate READ MaxDate WRITE SetMaxDate)
    Q_PROPERTY(QDate FocusDate READ FocusDate WRITE SetFocusDate)

public:
    ~CalendarControl() override;

    // The shown date: the month view shows its month, the year view its
    // year. Setting it moves the focused day with it, kept in the range.
    QDate Date() const { return m_focus; }
    void SetDate(const QDate &date);
    QDate FocusDate() const { return m_focus; }
    void SetFocusDate(const QDate &date);

    // The lowest and highest dates. A lowest date after the highest (or a
    // highest before the lowest) is refused: False, nothing changed.
    QDate MinDate() const { return m_min; }
    QDate MaxDate() const { return m_max; }
    bool SetMinDate(const QDate &date);
    bool SetMaxDate(const QDate &date);

    CalendarDay Day(const QDate &date) { return CalendarDay(*this, date); }
    // The day whose cell holds the point (widget coordinates); invalid when
    // none, or when the day lies outside the range.
    QDate DayAt(const QPoint &point) const;
    // The cell of a shown day; empty when the day is not shown.
    virtual QRect DayRect(const QDate &date) const = 0;

    // Named styles in the order added. SetStyle adds a style or changes the
    // colours of the one of that name (names compared without case).
    int StyleCount() const { return int(m_styles.size()); }
    const DayStyle &Style(int index) const { return m_styles.at(index); }
    const DayStyle *Style(const QString &name) const;
    void SetStyle(const QString &name, const QColor &backColor, const QColor &foreColor = {});

signals:
    // A day became selected or unselected (by the user or by the program).
    void SelectionChanged(const QDate &date, bool selected);
    // The focused day changed.
    void FocusChanged(const QDate &date);
    // Space or Enter on the focused day.
    void DayActivated(const QDate &date);

protected:
    explicit CalendarControl(QWidget *parent);

    // The first and last day of what the view shows for a date.
    virtual QDate FirstShown(const QDate &date) const = 0;
    virtual QDate LastShown(const QDate &date) const = 0;

    bool InRange(const QDate &date) const { return date >= m_min && date <= m_max; }
    QString CaptionOf(const QDate &date) const;
    // The colours a day is painted with.
    QColor BackColorOf(const QDate &date) const;
    QColor ForeColorOf(const QDate &date) const;
    // Paints one day's cell: its style's back colour, the selection and the
    // keyboard focus; the caller draws the texts.
    void PaintCell(class QPainter &painter, const QDate &date, const QRect &cell) const;

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class CalendarDay;
    struct DayValues {
        QString caption;
        std::optional<int> tag;
        QString style;
        bool selected = false;
    };
    const DayValues *Values(const QDate &date) const;
    DayValues &ValuesFor(const QDate &date);
    void Changed(const QDate &date);

    QDate Clamp(const QDate &date) const;

    QHash<QDate, DayValues> m_days;
    QList<DayStyle> m_styles;
    QDate m_focus;
    QDate m_min = QDate(1900, 1, 1);
    QDate m_max = QDate(9998, 12, 31);
};
