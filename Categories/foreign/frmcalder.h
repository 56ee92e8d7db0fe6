#pragma once

#include "Categories/foreign/TravelCalendarData.h"
#include "Categories/protocol/DetailForm.h"
#include "PLGlobal/utilities/OpenedEdits.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QPushButton>
#include <QSet>

#include <memory>

class CClientData;
class MonthCalendar;
class YearCalendar;
class PicCommand;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;

// What the person's form tells the travel calendar when it opens it.
struct CalendarOpener {
    int entity = 0;
    // The person's list text when the person list is shown, else empty.
    QString person = {};
    // The assignment did not last the whole year, and its dates.
    bool entireYearNo = false;
    QDate assignmentStart = {};
    QDate assignmentEnd = {};
};

// The travel and work-day calendar of one person: the days of a two-year
// window marked by country and as working or non-working days by clicking
// and dragging on the month view (or Space on a day), shown by country on
// the month and the display-only year view, saved by Close. Esc and the
// close box save nothing, once the client says so where days, countries
// or the complete box were changed.
class frmcalder : public QDialog, public DetailForm, public OpenedEdits::Window {
    Q_OBJECT

public:
    frmcalder(CClientData &clientData, const CalendarOpener &opener, QWidget *parent = nullptr);
    ~frmcalder() override;

    // DetailForm: the form writes its opener's button on Close.
    QWidget *Widget() override { return this; }
    HandBack HandBackKind() const override { return HandBack::WritesOpenerButton; }
    QWidget *picNotes() override;
    QWidget *cmdTools() override { return m_cmdTools; }
    void Display() override;
    // The countries listed, the complete box and each day's country and tag.
    QStringList HeldEdits() const override;

    const TravelCalendar::Period &CalendarPeriod() const { return m_period; }
    QDate FirstEditableDay() const { return m_firstEditable; }
    // Whether Close saved the calendar.
    bool Saved() const { return m_saved; }
    // Whether the first showing's work (the host country asked for, or the
    // help shown) is done.
    bool FirstActivationDone() const { return m_firstActivationDone; }

    // The style shown for a day: "I"/"O" and the kind of its tag.
    static QString StyleCode(std::optional<int> tag);

    MonthCalendar *SSMonth1 = nullptr;
    YearCalendar *SSYear1 = nullptr;
    QRadioButton *optUS = nullptr, *optForeign = nullptr;
    QComboBox *cmbCountry = nullptr;
    QPushButton *cmdAddCountry = nullptr, *cmdRemoveCountry = nullptr, *cmdEditCountry = nullptr;
    QRadioButton *optWorking = nullptr, *optNonWorking = nullptr;
    QRadioButton *optMarkDays = nullptr, *optClearDays = nullptr;
    QLabel *lblMonthDisplay = nullptr, *lblYear = nullptr;
    QPushButton *cmdPrevMonth = nullptr, *cmdNextMonth = nullptr;
    QPushButton *cmdYearView = nullptr, *cmdUndo = nullptr, *cmdHelp = nullptr, *cmdCalendarClose = nullptr;
    QCheckBox *chc1Calder = nullptr;
    QGroupBox *frameYearView = nullptr;
    QPushButton *cmdPrevYear = nullptr, *cmdNextYear = nullptr, *cmdMonthView = nullptr;
    QRadioButton *optYearUS = nullptr, *optYearForeign = nullptr, *optYearAllCountries = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    class MonthDays;
    struct UndoEntry {
        QDate day;
        QString country;
        std::optional<int> tag;
        QString style;
    };

    void BuildWindow();
    void BuildMonthView();
    QVBoxLayout *BuildMonthChoices();
    void BuildYearView();
    void ConnectMonthView();
    void ConnectYearView();
    void Load();
    void FirstActivation();

    QString InOut(const QDate &day) const;
    void SetDayStyle(const QDate &day, const QString &style);
    void SetMarkMode();
    void MarkDay(const QDate &day);
    void RestoreUndoDays();
    bool Editable(const QDate &day) const;
    void MouseDown(int x, int y);
    void MouseMove(Qt::MouseButtons buttons, int x, int y);
    void MouseUp(int x, int y);
    void Release(const QDate &day);
    void PaintCountryDays(const QString &country);
    QString CurrentCountry() const;
    QStringList Countries() const;
    bool IsDuplicate(const QString &name, bool ignoreHost) const;
    QString AskCountry(const QString &current);
    bool AddCountry();
    void FitToCountries();
    void EditCountry();
    void RemoveCountry();
    void Undo();
    void ShowHelp();
    void OfferHelp();
    void ShowYearView();
    void ShowMonthView();
    QString MonthViewTitle() const;
    void UpdateYearCaption();
    void ShowMonthOf(const QDate &day);
    void CountryOptionChosen(bool byUser);
    void CloseCalendar();
    void Unload();

    CClientData &m_clientData;
    CalendarOpener m_opener;
    TravelCalendar::Period m_period;
    QDate m_firstEditable;
    QString m_hostName;
    std::unique_ptr<MonthDays> m_days;
    std::unique_ptr<TravelCalendar::CountryCaptions> m_captions;

    QString m_modeCountry;
    QString m_modeKind;
    int m_modeTag = 0;
    QList<UndoEntry> m_undo;
    QSet<QDate> m_undone;
    bool m_dragging = false;
    bool m_moved = false;
    QDate m_anchor;
    QString m_anchorStyle;

    bool m_activated = false;
    bool m_firstActivationDone = false;
    bool m_saved = false;
    bool m_closing = false;
    bool m_timersStopped = false;
    class QEventLoop *m_loop = nullptr;
    OpenedEdits m_opened{*this};

    QStackedWidget *m_views = nullptr;
    QWidget *m_monthPage = nullptr;
    QVBoxLayout *m_countryFrame = nullptr;
    QVBoxLayout *m_yearCountry = nullptr;
    PicCommand *m_notes = nullptr;
    QPushButton *m_cmdTools = nullptr;
};
