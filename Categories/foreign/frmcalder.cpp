/*
 * Runs a modal calendar in which the user gives each day a country and a working or non-working
 * kind, by clicking or dragging over the month view. Country names are held in MonthDays and the
 * day tags in the month control; the colours are derived from both, for one chosen country at a
 * time, and painted on the month and year views together. The constructor builds the views,
 * connects them and loads the stored days; Display then blocks in its own event loop until the
 * window closes. A mouse press fixes the mark and starts a fresh undo list, moves redo the range,
 * and the release settles the last day. CloseCalendar is the path that stores the days; another
 * way of closing first asks whether changes may be dropped.
 */
#include "Categories/foreign/frmcalder.h"

#include "Categories/foreign/frmCalderDialog.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/ShellWindow.h"
#include "KivControls/PicCommand.h"
#include "KivControls/VbKeys.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "PLGlobal/utilities/CNotes.h"
#include "PLGlobal/utilities/FormsCollection.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/ui/CursorStack.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/YearCalendar.h"
#include "platform/values/TaxYear.h"
#include "platform/values/VbFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace TravelCalendar;

namespace {

// Key of the stored flag that stops the unasked help. A missing, empty or false value means that
// help is still to be offered; ShowHelp and OfferHelp set it to true.
const QString HelpEntry = QStringLiteral("Dont Show Calendar Help");
// This text is also the country kept on each U.S. day, so painting and removing find those days by
// comparing with it.
const QString US = QStringLiteral("U.S.");
// Suffix of the first country, used in the list text alone: the list shows "France (host)" while
// its days keep "France". Compare a day with CountryOf of the list text, not with the text itself.
const QString Host = QStringLiteral(" (host)");

// Colours as the form writes them, &HBBGGRR.
QColor Bgr(unsigned value) { return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF)); }

// The lowest byte is red, so 0xFFFF00 gives red 0, green 255 and blue 255, and 0xFF00 below gives
// pure green.
const QColor WorkingColor = Bgr(0xFFFF00);
const QColor NonWorkingColor = Bgr(0xFF00);

// Country names are compared without regard to case, so "france" and "France" are one country when
// checking duplicates, painting, renaming and removing.
bool SameText(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QPushButton *Button(QWidget *parent, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QLatin1String(name));
    // In a QDialog a push button is auto-default unless told otherwise, and Enter would then press
    // whichever button has the focus. Turning it off leaves Enter to the one button that the
    // current view makes the default.
    button->setAutoDefault(false);
    return button;
}

QRadioButton *Option(QWidget *parent, const char *name, const char *caption)
{
    auto *option = new QRadioButton(QString::fromLatin1(caption), parent);
    option->setObjectName(QLatin1String(name));
    return option;
}

} // namespace

// The day values kept in the month view: each day's country by its whole
// name, its face showing the short caption.
class frmcalder::MonthDays : public Days {
public:
    // Keeps references to the month control and the captions, so both must exist before this
    // object and outlive it.
    MonthDays(MonthCalendar &month, const CountryCaptions &captions) : m_month(month), m_captions(captions) {}
    QString Country(const QDate &day) const override { return m_countries.value(day); }
    std::optional<int> Tag(const QDate &day) const override { return m_month.Day(day).TagVariant(); }
    void SetCountry(const QDate &day, const QString &country) override
    {
        // An empty name removes the entry, so the hash holds days with a country and nothing else,
        // and Country gives an empty string for the rest.
        if (country.isEmpty())
            m_countries.remove(day);
        else
            m_countries.insert(day, country);
        // The face gets the shortened caption, while the hash keeps the whole name that
        // comparisons and saving need.
        m_month.Day(day).SetCaption(country.isEmpty() ? QString() : m_captions.TruncCap(country));
    }
    void SetTag(const QDate &day, int tag) override { m_month.Day(day).SetTagVariant(tag); }

private:
    MonthCalendar &m_month;
    const CountryCaptions &m_captions;
    QHash<QDate, QString> m_countries;
};

// Turns a day's tag into the second part of a style name; InOut supplies the first letter. The
// codes ending in P add 4 to the plain tag: 5 is 4 + 1 and gives WP, so a day inside the period
// becomes IWP. A day without a tag, a 0 and a value not listed give C.
QString frmcalder::StyleCode(std::optional<int> tag)
{
    switch (tag.value_or(0)) {
    case 1: return QStringLiteral("W");
    case 2: return QStringLiteral("N");
    case 4: return QStringLiteral("CP");
    case 5: return QStringLiteral("WP");
    case 6: return QStringLiteral("NP");
    default: return QStringLiteral("C");
    }
}

// The order matters: the window must be built before its font can be read, the captions need that
// font, MonthDays needs the month control and the captions, and Load writes days through
// MonthDays.
frmcalder::frmcalder(CClientData &clientData, const CalendarOpener &opener, QWidget *parent)
    : QDialog(parent), m_clientData(clientData), m_opener(opener)
{
    setObjectName(QStringLiteral("frmcalder"));
    setProperty("Tag", QStringLiteral("Calder"));
    setModal(true);
    BuildWindow();
    const QFont font = SSMonth1->font();
    // The font is captured by copy, so the measuring function does not depend on the control. A
    // text 40 pixels wide measures 600.
    m_captions = std::make_unique<CountryCaptions>([font](const QString &text) {
        // Twips at 96 dots per inch: 15 a pixel.
        return QFontMetrics(font).horizontalAdvance(text) * 15;
    });
    m_days = std::make_unique<MonthDays>(*SSMonth1, *m_captions);
    Load();
}

// Covers a calendar destroyed without a close event. After a normal close the flag is already down
// and Unload returns at once.
frmcalder::~frmcalder() { Unload(); }

QWidget *frmcalder::picNotes() { return m_notes; }

// The title over the month view, the same each time it shows: the person's
// name where the Foreign form lists persons.
QString frmcalder::MonthViewTitle() const
{
    return m_opener.person.isEmpty()
               ? QStringLiteral("Travel and Work Day Information")
               : QStringLiteral("Travel and Workday Information - [") + m_opener.person + QLatin1Char(']');
}

// Both views are built before any signal is connected, because handlers of one view use widgets of
// the other, such as the shared country list.
void frmcalder::BuildWindow()
{
    setWindowTitle(MonthViewTitle());
    auto *layout = new QVBoxLayout(this);
    m_views = new QStackedWidget(this);
    layout->addWidget(m_views, 1);

    BuildMonthView();
    BuildYearView();
    SSMonth1->setMinimumSize(SSMonth1->sizeHint());
    ConnectMonthView();
    ConnectYearView();
}

// The month view with its choices.
void frmcalder::BuildMonthView()
{
    m_monthPage = new QWidget(m_views);
    auto *month = new QVBoxLayout(m_monthPage);
    month->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    lblMonthDisplay = new QLabel(m_monthPage);
    lblMonthDisplay->setObjectName(QStringLiteral("lblMonthDisplay"));
    QFont big = lblMonthDisplay->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    lblMonthDisplay->setFont(big);
    lblYear = new QLabel(m_monthPage);
    lblYear->setObjectName(QStringLiteral("lblYear"));
    lblYear->setFont(big);
    m_notes = new PicCommand(this);
    m_notes->setObjectName(QStringLiteral("picNotes"));
    m_notes->SetPictureType(KivControls::Note);
    m_notes->SetTag(QStringLiteral("4"));
    top->addWidget(lblMonthDisplay);
    top->addStretch();
    top->addWidget(lblYear);
    top->addWidget(m_notes);
    month->addLayout(top);

    auto *middle = new QHBoxLayout;
    SSMonth1 = new MonthCalendar(m_monthPage);
    SSMonth1->setObjectName(QStringLiteral("SSMonth1"));
    middle->addWidget(SSMonth1, 1);
    middle->addLayout(BuildMonthChoices());
    month->addLayout(middle, 1);

    auto *bottom = new QHBoxLayout;
    cmdPrevMonth = Button(m_monthPage, "cmdPrevMonth", "<< Previous Month");
    cmdNextMonth = Button(m_monthPage, "cmdNextMonth", "Next Month >>");
    cmdYearView = Button(m_monthPage, "cmdYearView", "Year View");
    cmdUndo = Button(m_monthPage, "cmdUndo", "Undo");
    chc1Calder = new QCheckBox(QStringLiteral(" Check if complete"), m_monthPage);
    chc1Calder->setObjectName(QStringLiteral("chc1Calder"));
    cmdHelp = Button(m_monthPage, "cmdHelp", "Help");
    m_cmdTools = Button(m_monthPage, "cmdTools", "Tools");
    cmdCalendarClose = Button(m_monthPage, "cmdCalendarClose", "Close");
    // Enter closes and saves from the month view. ShowYearView and ShowMonthView hand the default
    // over to the button of the view on screen.
    cmdCalendarClose->setDefault(true);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdPrevMonth, cmdNextMonth, cmdYearView, cmdUndo, chc1Calder})
        bottom->addWidget(w);
    bottom->addStretch();
    for (QWidget *w : std::initializer_list<QWidget *>{cmdHelp, m_cmdTools, cmdCalendarClose})
        bottom->addWidget(w);
    month->addLayout(bottom);
    m_views->addWidget(m_monthPage);
}

// The month view's choices: the country, the type of day, the action.
QVBoxLayout *frmcalder::BuildMonthChoices()
{
    auto *side = new QVBoxLayout;
    auto *country = new QGroupBox(QStringLiteral("Country"), m_monthPage);
    country->setObjectName(QStringLiteral("fraCountry"));
    // Kept as a member because ShowMonthView puts the country list back into this layout at
    // position 2, after the two radio buttons. Adding a widget above the list means changing that
    // position.
    m_countryFrame = new QVBoxLayout(country);
    optUS = Option(country, "optUS", "U.S.");
    optForeign = Option(country, "optForeign", "Foreign country");
    cmbCountry = new QComboBox(country);
    cmbCountry->setObjectName(QStringLiteral("cmbCountry"));
    cmbCountry->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmbCountry->setMinimumContentsLength(16);
    m_countryFrame->addWidget(optUS);
    m_countryFrame->addWidget(optForeign);
    m_countryFrame->addWidget(cmbCountry);
    auto *countryButtons = new QHBoxLayout;
    cmdAddCountry = Button(country, "cmdAddCountry", "Add Country");
    cmdRemoveCountry = Button(country, "cmdRemoveCountry", "Remove This Country");
    countryButtons->addWidget(cmdAddCountry);
    countryButtons->addWidget(cmdRemoveCountry);
    m_countryFrame->addLayout(countryButtons);
    cmdEditCountry = Button(country, "cmdEditCountry", "Edit Country Name");
    m_countryFrame->addWidget(cmdEditCountry);
    side->addWidget(country);

    // Radio buttons with the same parent exclude each other, so country, type of day and action
    // each need a group box of their own; with one parent, choosing Working would uncheck U.S.
    auto *dayType = new QGroupBox(QStringLiteral("Type of Day"), m_monthPage);
    dayType->setObjectName(QStringLiteral("fraDayType"));
    auto *dayLayout = new QVBoxLayout(dayType);
    optWorking = Option(dayType, "optWorking", "Working");
    optNonWorking = Option(dayType, "optNonWorking", "Non-Working");
    // The two options carry the same colours as the marked days and so serve as the legend.
    // Filling the background is needed for the Window colour to be drawn.
    for (auto [option, colour] : {std::pair{optWorking, WorkingColor}, std::pair{optNonWorking, NonWorkingColor}}) {
        QPalette palette = option->palette();
        palette.setColor(QPalette::Button, colour);
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::WindowText, Qt::black);
        option->setPalette(palette);
        option->setAutoFillBackground(true);
        dayLayout->addWidget(option);
    }
    side->addWidget(dayType);

    auto *action = new QGroupBox(QStringLiteral("Action"), m_monthPage);
    action->setObjectName(QStringLiteral("fraAction"));
    auto *actionLayout = new QVBoxLayout(action);
    optMarkDays = Option(action, "optMarkDays", " Mark days");
    optClearDays = Option(action, "optClearDays", " Clear days");
    actionLayout->addWidget(optMarkDays);
    actionLayout->addWidget(optClearDays);
    side->addWidget(action);
    side->addStretch();
    return side;
}

// The year view.
void frmcalder::BuildYearView()
{
    frameYearView = new QGroupBox(m_views);
    frameYearView->setObjectName(QStringLiteral("frameYearView"));
    auto *year = new QVBoxLayout(frameYearView);
    SSYear1 = new YearCalendar(frameYearView);
    SSYear1->setObjectName(QStringLiteral("SSYear1"));
    year->addWidget(SSYear1, 1);
    auto *yearChoices = new QHBoxLayout;
    optYearUS = Option(frameYearView, "optYearUS", "U.S.");
    optYearForeign = Option(frameYearView, "optYearForeign", "Foreign country");
    optYearAllCountries = Option(frameYearView, "optYearAllCountries", "All countries");
    yearChoices->addWidget(optYearUS);
    yearChoices->addWidget(optYearForeign);
    // Starts empty: it is the place that receives the country list from the month page while the
    // year view is open.
    m_yearCountry = new QVBoxLayout;
    yearChoices->addLayout(m_yearCountry);
    yearChoices->addWidget(optYearAllCountries);
    yearChoices->addStretch();
    year->addLayout(yearChoices);
    auto *yearButtons = new QHBoxLayout;
    cmdPrevYear = Button(frameYearView, "cmdPrevYear", "Previous Year");
    cmdNextYear = Button(frameYearView, "cmdNextYear", "Next Year");
    cmdMonthView = Button(frameYearView, "cmdMonthView", "Close");
    yearButtons->addWidget(cmdPrevYear);
    yearButtons->addWidget(cmdNextYear);
    yearButtons->addStretch();
    yearButtons->addWidget(cmdMonthView);
    year->addLayout(yearButtons);
    m_views->addWidget(frameYearView);
}

// The month view's marking and choices.
void frmcalder::ConnectMonthView()
{
    // Marking.
    connect(SSMonth1, &MonthCalendar::MouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { MouseDown(x, y); });
    connect(SSMonth1, &MonthCalendar::MouseMove, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int y) { MouseMove(buttons, x, y); });
    connect(SSMonth1, &MonthCalendar::MouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { MouseUp(x, y); });
    // The keyboard goes through the same press and release as the mouse, at the centre of the
    // day's cell, so marking, clearing on a second click and undo behave alike.
    connect(SSMonth1, &CalendarControl::DayActivated, this, [this](const QDate &day) {
        // Space on a day: a click on it.
        if (!Editable(day))
            return;
        const QRect cell = SSMonth1->DayRect(day);
        MouseDown(cell.center().x(), cell.center().y());
        MouseUp(cell.center().x(), cell.center().y());
    });
    for (CalendarControl *view : std::initializer_list<CalendarControl *>{SSMonth1, SSYear1})
        connect(view, &CalendarControl::SelectionChanged, this, [view](const QDate &day, bool selected) {
            // The controls' own selection is undone at once, since a day's state is shown by its
            // style. The test on selected keeps the signal raised by deselecting from doing this
            // again.
            if (selected)
                view->Day(day).SetSelected(false);
        });
    connect(SSMonth1, &CalendarControl::FocusChanged, this, [this](const QDate &day) {
        // The locale is fixed so that the month name is English like the rest of the window,
        // whatever the system language.
        const QLocale locale(QLocale::English, QLocale::UnitedStates);
        lblMonthDisplay->setText(locale.standaloneMonthName(day.month()));
        lblYear->setText(QString::number(day.year()));
        const QDate first(day.year(), day.month(), 1);
        // Whole months are compared through their first day. With a window starting on 15
        // December, the button is off in December and on in January, whichever day has the focus.
        cmdPrevMonth->setEnabled(QDate(m_period.windowStart.year(), m_period.windowStart.month(), 1) < first);
        cmdNextMonth->setEnabled(QDate(m_period.windowEnd.year(), m_period.windowEnd.month(), 1) > first);
    });
    connect(cmdPrevMonth, &QPushButton::clicked, this, [this] { ShowMonthOf(SSMonth1->Date().addMonths(-1)); });
    connect(cmdNextMonth, &QPushButton::clicked, this, [this] { ShowMonthOf(SSMonth1->Date().addMonths(1)); });

    // Choices.
    connect(optUS, &QRadioButton::toggled, this, [this](bool on) {
        // Having the focus is taken as the sign that the user made the choice. When Load or
        // ShowMonthView sets the option, the widgets are adjusted and the repaint over all days is
        // left to the caller.
        if (on)
            CountryOptionChosen(optUS->hasFocus());
    });
    connect(optForeign, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            CountryOptionChosen(optForeign->hasFocus());
    });
    // The activated signal comes from a user's choice and not from setCurrentIndex, so code that
    // changes the index has to repaint by itself. One list serves both views, hence the test for
    // the view on screen.
    connect(cmbCountry, &QComboBox::activated, this, [this] {
        PaintCountryDays(cmbCountry->currentText());
        if (m_views->currentWidget() == frameYearView) {
            UpdateYearCaption();
        } else {
            SSMonth1->setFocus();
        }
    });
    connect(cmdAddCountry, &QPushButton::clicked, this, [this] {
        // AddCountry returns false when the user gave no name; the list and the painted days then
        // stay as they were.
        if (AddCountry())
            PaintCountryDays(cmbCountry->currentText());
        SSMonth1->setFocus();
    });
    connect(cmdEditCountry, &QPushButton::clicked, this, [this] { EditCountry(); });
    // Removing the last country can end in CloseCalendar, which stores data, so it runs inside the
    // same kind of boundary as the Close button.
    connect(cmdRemoveCountry, &QPushButton::clicked, this,
            [this] { EventBoundary::Run("cmdRemoveCountry_Click", [this] { RemoveCountry(); }); });
    connect(cmdUndo, &QPushButton::clicked, this, [this] { Undo(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(m_cmdTools, &QPushButton::clicked, this, [this] {
        if (ShellWindow *main = Shell::MainWindow(); main && main->mnuTools())
            main->mnuTools()->popup(m_cmdTools->mapToGlobal(QPoint(0, m_cmdTools->height())));
    });
    connect(m_notes, &PicCommand::Click, this, [this] {
        if (Utilities *library = Shell::gUtilities(); library && library->Notes())
            m_notes->setVisible(library->Notes()->Display(this, true));
    });
    // The days marked that cannot be stored (a full disk) keep the calendar open.
    connect(cmdCalendarClose, &QPushButton::clicked, this,
            [this] { EventBoundary::Run("cmdCalendarClose_Click", [this] { CloseCalendar(); }); });
}

// The year view's buttons and choices.
void frmcalder::ConnectYearView()
{
    connect(cmdYearView, &QPushButton::clicked, this, [this] { ShowYearView(); });
    connect(cmdMonthView, &QPushButton::clicked, this, [this] { ShowMonthView(); });
    connect(SSYear1, &YearCalendar::Click, this,
            [] { MsgBox(QStringLiteral("Year View is display only."), vbExclamation); });
    connect(cmdPrevYear, &QPushButton::clicked, this, [this] { SSYear1->SetDate(SSYear1->Date().addYears(-1)); });
    connect(cmdNextYear, &QPushButton::clicked, this, [this] { SSYear1->SetDate(SSYear1->Date().addYears(1)); });
    connect(SSYear1, &CalendarControl::FocusChanged, this, [this](const QDate &day) {
        UpdateYearCaption();
        cmdPrevYear->setEnabled(day.year() > m_period.windowStart.year());
        cmdNextYear->setEnabled(day.year() < m_period.windowEnd.year());
    });
    // Connects a year option so that its action runs when it is switched on while it has the
    // focus. Load and ShowYearView also set these options, and they must not trigger a repaint of
    // their own.
    const auto yearOption = [this](QRadioButton *option, auto choose) {
        connect(option, &QRadioButton::toggled, this, [this, option, choose](bool on) {
            if (on && option->hasFocus())
                choose();
        });
    };
    yearOption(optYearUS, [this] {
        cmbCountry->setVisible(false);
        UpdateYearCaption();
        PaintCountryDays(US);
    });
    yearOption(optYearForeign, [this] {
        cmbCountry->setVisible(true);
        UpdateYearCaption();
        PaintCountryDays(cmbCountry->currentText());
    });
    yearOption(optYearAllCountries, [this] {
        cmbCountry->setVisible(false);
        UpdateYearCaption();
        PaintCountryDays(QStringLiteral("ALL"));
    });
}

QString frmcalder::InOut(const QDate &day) const
{
    return m_period.Inside(day) ? QStringLiteral("I") : QStringLiteral("O");
}

// Month and year view are painted together, so the year view already shows the right days when it
// opens. Painting one alone would let them drift apart.
void frmcalder::SetDayStyle(const QDate &day, const QString &style)
{
    SSMonth1->Day(day).SetStyleSet(style);
    SSYear1->Day(day).SetStyleSet(style);
}

void frmcalder::Load()
{
    // The shell's timers stand still while the calendar is open. The flag records that they were
    // stopped, and Unload tests it so that they are restarted once at most.
    if (ShellWindow *main = Shell::MainWindow()) {
        if (main->timerCompletion())
            main->timerCompletion()->stop();
        if (main->tmrFocus())
            main->tmrFocus()->stop();
        m_timersStopped = true;
    }
    CursorGuard busy;

    // Styles: inside and outside the period, clear, working and
    // non-working, and the pro forma days in grey.
    const QColor face = palette().color(QPalette::Button);
    const QColor shadow = palette().color(QPalette::Dark);
    const struct {
        const char *name;
        QColor back;
        bool proforma;
    } styles[] = {
        {"IC", face, false},          {"IW", WorkingColor, false},   {"IN", NonWorkingColor, false},
        {"OC", Qt::white, false},     {"OW", Bgr(0xFFFF80), false},  {"ON", Bgr(0x80FF80), false},
        {"ICP", face, true},          {"IWP", WorkingColor, true},   {"INP", NonWorkingColor, true},
        {"OCP", Qt::white, true},     {"OWP", Bgr(0xFFFF80), true},  {"ONP", Bgr(0x80FF80), true},
    };
    for (const auto &style : styles)
        SSMonth1->SetStyle(QLatin1String(style.name), style.back, style.proforma ? shadow : QColor());
    // The year control gets the same twelve styles by name, because SetDayStyle passes one name to
    // both controls.
    for (int i = 0; i < SSMonth1->StyleCount(); ++i) {
        const DayStyle &style = SSMonth1->Style(i);
        SSYear1->SetStyle(style.Name, style.BackColor, style.ForeColor);
    }

    if (Utilities *library = Shell::gUtilities(); library && library->Notes())
        m_notes->setVisible(library->Notes()->Status(this));
    else
        m_notes->setVisible(false);
    setWindowTitle(MonthViewTitle());

    m_period = PeriodOf(m_opener.entireYearNo, m_opener.assignmentStart, m_opener.assignmentEnd);
    for (CalendarControl *view : std::initializer_list<CalendarControl *>{SSMonth1, SSYear1}) {
        // The upper limit is first moved far out so that the new lower limit cannot lie above the
        // old upper one; the real end of the window is set last.
        view->SetMaxDate(QDate(9998, 12, 31));
        view->SetMinDate(m_period.windowStart);
        view->SetMaxDate(m_period.windowEnd);
    }
    ShowMonthOf(m_period.periodStart);

    // LoadCalendar.
    for (QDate day = m_period.windowStart; day <= m_period.windowEnd; day = day.addDays(1))
        SetDayStyle(day, m_period.Inside(day) ? QStringLiteral("IC") : QStringLiteral("OC"));
    // The styles were just reset to clear and this fills the country and tag of the days through
    // MonthDays. The colours follow with PaintCountryDays further down, once the country choice is
    // known.
    const Loaded loaded = LoadCalendar(m_clientData, m_opener.entity, m_period, *m_days);
    m_firstEditable = loaded.firstEditableDay;
    // A calendar without stored settings starts from the defaults of Settings; loaded.settings is
    // tested again below, so that the month is moved when one was really stored.
    const Settings settings = loaded.settings.value_or(Settings{});
    (settings.us ? optUS : optForeign)->setChecked(true);
    (settings.nonWorking ? optNonWorking : optWorking)->setChecked(true);
    (settings.clearDays ? optClearDays : optMarkDays)->setChecked(true);
    chc1Calder->setChecked(settings.complete);
    (settings.yearUS ? optYearUS : settings.yearAllCountries ? optYearAllCountries : optYearForeign)->setChecked(true);
    m_hostName = settings.hostName;
    cmbCountry->addItems(loaded.countries);
    // A stored index can be larger than the list now loaded: with 3 countries an index of 7
    // becomes 2. An empty list is skipped, as its upper bound would be -1, below the lower bound
    // 0.
    if (!loaded.countries.isEmpty())
        cmbCountry->setCurrentIndex(qBound(0, settings.countryIndex, int(loaded.countries.size()) - 1));
    cmdAddCountry->setEnabled(optForeign->isChecked());
    cmdEditCountry->setEnabled(optForeign->isChecked());
    cmbCountry->setVisible(optForeign->isChecked());
    // monthIndex counts from 1 at the month of the window's start, so 3 with a window starting in
    // December shows February. CloseCalendar computes the same count.
    if (loaded.settings)
        ShowMonthOf(m_period.windowStart.addMonths(settings.monthIndex - 1));

    cmdRemoveCountry->setText(optForeign->isChecked() ? QStringLiteral("Remove This Country")
                                                      : QStringLiteral("Remove All U.S. Days"));
    PaintCountryDays(optForeign->isChecked() ? cmbCountry->currentText() : US);
    cmdUndo->setEnabled(false);
    adjustSize();
    // Taken last, when days, countries and the complete box have their loaded values, because
    // closeEvent later asks m_opened whether what is held may be dropped.
    m_opened.Take();
}

// Ignores an invalid day or one outside the window, counting the lower end from the first of its
// month so that the starting month can be reached by any of its days.
void frmcalder::ShowMonthOf(const QDate &day)
{
    if (!day.isValid() || day < QDate(m_period.windowStart.year(), m_period.windowStart.month(), 1) ||
        day > m_period.windowEnd)
        return;
    // The same day of the month, or the window's limit.
    SSMonth1->SetDate(day);
    // Raised by hand so that the month name, the year and the two month buttons are brought up to
    // date whatever SetDate itself reports.
    emit SSMonth1->FocusChanged(SSMonth1->Date());
}

// Blocks the caller until the window closes. The window is entered in the forms collection for the
// time it is up and taken out afterwards.
void frmcalder::Display()
{
    QEventLoop loop;
    m_loop = &loop;
    FormsCollection *forms = Shell::gFormsCollection();
    if (forms)
        forms->Add(this);
    show();
    // If the window was already closed during show, closeEvent has had its chance to end the loop,
    // and entering it now would wait for a quit that has passed.
    if (!m_closing)
        loop.exec();
    // The loop is a local object, so the pointer is dropped before it goes out of scope; a later
    // closeEvent would otherwise call quit on a destroyed loop.
    m_loop = nullptr;
    hide();
    if (forms)
        forms->Remove(this);
}

void frmcalder::showEvent(QShowEvent *event)
{
    // The work of the first showing is posted with a zero timer, so it runs from the event loop
    // once the window is up, and the country dialog opens over a visible calendar. Later showings
    // do nothing more.
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    // A calendar whose first use cannot be stored (a full disk) closes.
    QTimer::singleShot(0, this, [this] {
        if (EventBoundary::Run("Form_Activate", [this] { FirstActivation(); }))
            return;
        m_firstActivationDone = true;
        // Set before close so that closeEvent does not ask about unsaved changes when the first
        // use has failed.
        m_closing = true;
        close();
    });
}

void frmcalder::FirstActivation()
{
    // An empty list means a first use: a country has to be named before any foreign day can be
    // marked, and giving none closes the calendar without saving. Clearing the help flag first
    // lets the callback in AskCountry offer help from within the country dialog.
    if (cmbCountry->count() == 0) {
        m_clientData.SetMiscEntry(HelpEntry, Variant(false));
        if (!AddCountry()) {
            m_firstActivationDone = true;
            m_closing = true;
            close();
            return;
        }
        PaintCountryDays(cmbCountry->currentText());
    } else {
        const Variant shown = m_clientData.GetMiscEntry(HelpEntry);
        if (shown.isNull() || shown.isEmpty() || !CBool(shown))
            OfferHelp();
    }
    SSMonth1->setFocus();
    m_firstActivationDone = true;
}

// Shown unasked only where it is installed: a first use says nothing of
// missing help.
void frmcalder::OfferHelp()
{
    if (QFileInfo::exists(helpTopicPage(Shell::gModes().HelpFile, 0)))
        ShowHelp();
    else
        m_clientData.SetMiscEntry(HelpEntry, Variant(true));
}

void frmcalder::ShowHelp()
{
    m_clientData.SetMiscEntry(HelpEntry, Variant(true));
    if (ShellWindow *main = Shell::MainWindow())
        main->ShowHelpByKey(Variant(QStringLiteral("Travel Calendar")));
}

// The one test for whether a day may be marked. Days from the window's start up to m_firstEditable
// are shown but refuse the mouse; the invalid date is refused too, so callers can pass the result
// of DayAt directly.
bool frmcalder::Editable(const QDate &day) const
{
    return day.isValid() && day >= m_firstEditable && day <= m_period.windowEnd;
}

// Fixes country, kind and tag at the press, so that a whole drag marks alike. Clearing uses an
// empty country, which removes the day's name. The undo list is emptied as well, which limits Undo
// to the latest click or drag.
void frmcalder::SetMarkMode()
{
    if (optClearDays->isChecked()) {
        m_modeCountry.clear();
        m_modeKind = QStringLiteral("C");
        m_modeTag = Clear;
    } else {
        m_modeCountry = optUS->isChecked() ? US : CountryOf(cmbCountry->currentText());
        const bool working = optWorking->isChecked();
        m_modeKind = working ? QStringLiteral("W") : QStringLiteral("N");
        m_modeTag = working ? Working : NonWorking;
    }
    m_undo.clear();
    m_undone.clear();
    cmdUndo->setEnabled(true);
}

// Writes the current mark to one day. The earlier country, tag and style are recorded the first
// time a day is met in a gesture; recording again would store the new mark as the old state and
// Undo would restore nothing.
void frmcalder::MarkDay(const QDate &day)
{
    CalendarDay element = SSMonth1->Day(day);
    if (!m_undone.contains(day)) {
        m_undo.append({day, m_days->Country(day), element.TagVariant(), element.StyleSet()});
        m_undone.insert(day);
    }
    m_days->SetCountry(day, m_modeCountry);
    element.SetTagVariant(m_modeTag);
    SetDayStyle(day, InOut(day) + m_modeKind);
}

// Puts back country, tag and style of the recorded days but keeps the list, because MouseMove and
// Undo clear it themselves.
void frmcalder::RestoreUndoDays()
{
    for (const UndoEntry &entry : std::as_const(m_undo)) {
        CalendarDay element = SSMonth1->Day(entry.day);
        m_days->SetCountry(entry.day, entry.country);
        element.SetTagVariant(entry.tag);
        SetDayStyle(entry.day, entry.style);
    }
}

void frmcalder::MouseDown(int x, int y)
{
    const QDate day = SSMonth1->DayAt(QPoint(x, y));
    if (!Editable(day))
        return;
    m_anchor = day;
    m_dragging = true;
    m_moved = false;
    // Read before MarkDay repaints the day: Release needs to know how the day looked before the
    // press.
    m_anchorStyle = SSMonth1->Day(day).StyleSet();
    SetMarkMode();
    MarkDay(day);
}

void frmcalder::MouseMove(Qt::MouseButtons buttons, int x, int y)
{
    // A move without a pressed button, or after a drag was broken off, marks nothing.
    if (!(buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) || !m_dragging)
        return;
    const QDate day = SSMonth1->DayAt(QPoint(x, y));
    // Leaving the days that may be marked ends the drag there. The marks made so far stay, and the
    // later release finds m_dragging false and does nothing.
    if (!Editable(day)) {
        m_dragging = false;
        return;
    }
    if (day != m_anchor)
        m_moved = true;
    // The range is undone and marked anew at each move, so a shrinking drag gives days back. From
    // the 10th to the 14th and back to the 12th, the 13th and 14th regain their earlier state.
    RestoreUndoDays();
    m_undo.clear();
    m_undone.clear();
    // The smaller date comes first whichever way the user drags: from the 10th back to the 7th
    // marks the 7th to the 10th.
    for (QDate d = qMin(day, m_anchor); d <= qMax(day, m_anchor); d = d.addDays(1))
        MarkDay(d);
}

void frmcalder::MouseUp(int x, int y)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    Release(SSMonth1->DayAt(QPoint(x, y)));
}

// Settles the day under the released button. A click on a day whose style was neither IC nor OC
// clears it, so a second click takes a mark away; the same happens when a drag returns to its
// starting day. Otherwise the day is marked, which repeats the mark of the press. The press has
// recorded the earlier state, so Undo covers the clearing as well.
void frmcalder::Release(const QDate &day)
{
    if (!Editable(day))
        return;
    const bool wasClear = m_anchorStyle.isEmpty() || m_anchorStyle == QLatin1String("IC") ||
                          m_anchorStyle == QLatin1String("OC");
    if (day == m_anchor && (!wasClear || m_moved)) {
        CalendarDay element = SSMonth1->Day(day);
        m_days->SetCountry(day, QString());
        element.SetTagVariant(Clear);
        SetDayStyle(day, InOut(day) + QLatin1Char('C'));
    } else {
        MarkDay(day);
    }
}

// Recomputes the style of each day in the window from its country and tag, and changes neither.
// Days of the country shown get their full code, and ALL shows each tagged day. An empty name, as
// with an empty list, leaves the painting alone.
void frmcalder::PaintCountryDays(const QString &country)
{
    if (country.isEmpty())
        return;
    CursorGuard busy;
    const bool all = SameText(country, QStringLiteral("ALL"));
    // List text is turned into the name kept on the days, so the host's entry finds its days
    // despite the suffix.
    const QString shown = all ? QString() : CountryOf(country);
    for (QDate day = m_period.windowStart; day <= m_period.windowEnd; day = day.addDays(1)) {
        const std::optional<int> tag = SSMonth1->Day(day).TagVariant();
        QString kind;
        // A day without a tag is clear; testing this first also allows the tag to be read in the
        // last branch.
        if (!tag)
            kind = QStringLiteral("C");
        else if (all || SameText(m_days->Country(day), shown))
            kind = StyleCode(tag);
        else
            kind = StyleCode(*tag & ProForma);
        SetDayStyle(day, InOut(day) + kind);
    }
}

QString frmcalder::CurrentCountry() const { return optUS->isChecked() ? US : cmbCountry->currentText(); }

QStringList frmcalder::Countries() const
{
    QStringList countries;
    for (int i = 0; i < cmbCountry->count(); ++i)
        countries << cmbCountry->itemText(i);
    return countries;
}

// With withHost set, the name is also compared with the suffix added: "france" is a duplicate of
// "France (host)".
bool frmcalder::IsDuplicate(const QString &name, bool withHost) const
{
    for (const QString &entry : Countries())
        if (SameText(name, entry) || (withHost && SameText(name + Host, entry)))
            return true;
    return false;
}

QString frmcalder::AskCountry(const QString &current)
{
    // The first argument tells the dialog that no country exists yet. The callback offers help on
    // the same condition as FirstActivation, so help that has been shown or found missing is not
    // offered again.
    frmCalderDialog dialog(cmbCountry->count() == 0, current,
                           [this] {
                               const Variant shown = m_clientData.GetMiscEntry(HelpEntry);
                               if (shown.isNull() || shown.isEmpty() || !CBool(shown))
                                   OfferHelp();
                           },
                           this);
    dialog.exec();
    return dialog.CountryName;
}

bool frmcalder::AddCountry()
{
    QString name;
    // Asks until the name is new or the user gives none; an empty name is the sign of giving up.
    for (;;) {
        name = AskCountry(QString());
        if (name.isEmpty())
            return false;
        if (!IsDuplicate(name, true))
            break;
        MsgBox(QStringLiteral("You have entered a duplicate country.  Please try again."), vbExclamation);
    }
    QString entry = name;
    // The first country becomes the host: it gets the suffix in the list, and a range of days is
    // filled with it so that the user has to mark the exceptions.
    if (cmbCountry->count() == 0) {
        CursorGuard busy;
        m_hostName = name;
        entry = name + Host;
        const QDate year(TaxYear, 1, 1);
        const QDate from = qMax(qMax(m_period.periodStart, year), m_firstEditable);
        const QDate to = m_period.periodStart < year ? m_period.periodEnd : QDate(TaxYear, 12, 31);
        for (QDate day = from; day <= to; day = day.addDays(1)) {
            const int weekday = SSMonth1->Day(day).WeekDay();
            // WeekDay numbers the days from Sunday, so 1 and 7 are Sunday and Saturday.
            const bool weekend = weekday == 1 || weekday == 7;
            // The days get the bare name, not the entry with the suffix, since comparisons are
            // made with the bare name.
            m_days->SetCountry(day, name);
            SSMonth1->Day(day).SetTagVariant(weekend ? NonWorking : Working);
            SetDayStyle(day, weekend ? QStringLiteral("IN") : QStringLiteral("IW"));
        }
    }
    // Added after the fill, because an empty list is what marks the first country. setCurrentIndex
    // does not raise activated, so the callers repaint.
    cmbCountry->addItem(entry);
    cmbCountry->setCurrentIndex(cmbCountry->count() - 1);
    FitToCountries();
    return true;
}

// The country list shows its longest name whole: the window grows for it.
void frmcalder::FitToCountries()
{
    cmbCountry->setMinimumWidth(cmbCountry->sizeHint().width());
    // Goes from the list's parent up to the window and no further, activating inner layouts before
    // the outer ones that depend on their sizes.
    for (QWidget *w = cmbCountry->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->layout())
            w->layout()->activate();
}

void frmcalder::EditCountry()
{
    const QString current = cmbCountry->currentText();
    QString name;
    for (;;) {
        name = AskCountry(current);
        // No name, or the same name apart from case, leaves the list and the days untouched.
        if (name.isEmpty() || SameText(name, current)) {
            SSMonth1->setFocus();
            return;
        }
        if (!IsDuplicate(name, false))
            break;
        MsgBox(QStringLiteral("You have entered a duplicate country.  Please try again."), vbExclamation);
    }
    cmbCountry->setItemText(cmbCountry->currentIndex(), name);
    FitToCountries();
    CursorGuard busy;
    // Taken from the old list text, which was saved before the entry was changed; the days still
    // carry the old name and are found by it.
    const QString before = CountryOf(current);
    for (QDate day = m_period.windowStart; day <= m_period.windowEnd; day = day.addDays(1))
        if (SameText(m_days->Country(day), before))
            m_days->SetCountry(day, name);
    SSMonth1->setFocus();
}

void frmcalder::RemoveCountry()
{
    const bool us = optUS->isChecked();
    const QString name = us ? US : cmbCountry->currentText();
    const QString prompt = QStringLiteral("Are you sure you want to remove ") +
                           (us ? QStringLiteral("all U.S. days?")
                               : name + QStringLiteral(" and associated data from the list of countries?"));
    // No is the default button, so pressing Enter by habit does not remove anything.
    if (MsgBox(prompt, vbYesNo | vbQuestion | vbDefaultButton2) != vbYes)
        return;
    {
        CursorGuard busy;
        const QString country = us ? US : CountryOf(name);
        for (QDate day = m_period.windowStart; day <= m_period.windowEnd; day = day.addDays(1)) {
            CalendarDay element = SSMonth1->Day(day);
            if (!SameText(m_days->Country(day), country))
                continue;
            m_days->SetCountry(day, QString());
            // The day's value goes with its country: it is no longer a
            // working or non-working day of any stay.
            if (element.TagVariant())
                element.SetTagVariant(*element.TagVariant() & ProForma);
            SetDayStyle(day, InOut(day) + QLatin1Char('C'));
        }
    }
    if (!us) {
        const int index = cmbCountry->currentIndex();
        cmbCountry->removeItem(index);
        if (cmbCountry->count() > 0) {
            // The entry that moves into the gap becomes current, or the new last one: removing
            // index 2 of three entries selects index 1.
            cmbCountry->setCurrentIndex(qMin(index, cmbCountry->count() - 1));
        } else if (!AddCountry()) {
            chc1Calder->setChecked(false);
            CloseCalendar();
            return;
        }
    }
    // The undo list may hold days of the country just removed; undoing them would bring back a
    // country that the list no longer has.
    m_undo.clear();
    m_undone.clear();
    cmdUndo->setEnabled(false);
    SSMonth1->setFocus();
}

void frmcalder::Undo()
{
    RestoreUndoDays();
    m_undo.clear();
    m_undone.clear();
    cmdUndo->setEnabled(false);
    // The restored styles date from the time of marking. Another country may have been chosen
    // since, so the days are painted again for the present choice.
    PaintCountryDays(CurrentCountry());
}

// Sets the country widgets to fit the option. A repaint follows when byUser is true; otherwise the
// caller sees to it or the days are already painted for that country.
void frmcalder::CountryOptionChosen(bool byUser)
{
    const bool foreign = optForeign->isChecked();
    cmbCountry->setVisible(foreign);
    cmdAddCountry->setEnabled(foreign);
    cmdEditCountry->setEnabled(foreign);
    cmdRemoveCountry->setText(foreign ? QStringLiteral("Remove This Country") : QStringLiteral("Remove All U.S. Days"));
    if (byUser)
        PaintCountryDays(CurrentCountry());
}

void frmcalder::UpdateYearCaption()
{
    QString which;
    if (optYearUS->isChecked())
        which = QStringLiteral(" Year View - [U.S.]");
    else if (optYearForeign->isChecked())
        which = QStringLiteral(" Year View - [") + cmbCountry->currentText() + QLatin1Char(']');
    else
        which = QStringLiteral(" Year View - All Countries");
    // The month view has a title of its own, so the caption is written while the year view is on
    // screen. ShowYearView therefore switches the page before calling this.
    if (m_views->currentWidget() == frameYearView)
        setWindowTitle(QString::number(SSYear1->Date().year()) + which);
}

void frmcalder::ShowYearView()
{
    // The year view opens with the month view's country, whose days are already painted. If All
    // countries was left chosen it stays chosen, and the days need painting for it.
    if (optYearAllCountries->isChecked())
        PaintCountryDays(QStringLiteral("ALL"));
    else
        (optUS->isChecked() ? optYearUS : optYearForeign)->setChecked(true);
    // The single country list moves between the pages: adding it to this layout makes it a child
    // of the year frame. Its entries and current index go with it.
    m_yearCountry->addWidget(cmbCountry);
    cmbCountry->setVisible(optYearForeign->isChecked());
    m_views->setCurrentWidget(frameYearView);
    cmdCalendarClose->setDefault(false);
    cmdMonthView->setDefault(true);
    SSYear1->SetDate(SSMonth1->Date());
    emit SSYear1->FocusChanged(SSYear1->Date());
    UpdateYearCaption();
    cmdMonthView->setFocus();
}

void frmcalder::ShowMonthView()
{
    m_views->setCurrentWidget(m_monthPage);
    cmdMonthView->setDefault(false);
    cmdCalendarClose->setDefault(true);
    setWindowTitle(MonthViewTitle());
    // Returns the list to its place between the Foreign option and the Add and Remove buttons.
    m_countryFrame->insertWidget(2, cmbCountry);
    // All countries has no counterpart in the month view, so the month's own choice is painted
    // again. A single country is carried over to the month option with its painting as it stands.
    if (optYearAllCountries->isChecked()) {
        PaintCountryDays(CurrentCountry());
    } else {
        (optYearUS->isChecked() ? optUS : optForeign)->setChecked(true);
        CountryOptionChosen(false);
    }
    cmbCountry->setVisible(optForeign->isChecked());
    ShowMonthOf(SSYear1->Date());
    SSMonth1->setFocus();
}

void frmcalder::CloseCalendar()
{
    CursorGuard busy;
    Settings settings;
    settings.us = optUS->isChecked();
    settings.foreign = optForeign->isChecked();
    // An empty list has the index -1, which is stored as 0.
    settings.countryIndex = qMax(0, cmbCountry->currentIndex());
    settings.working = optWorking->isChecked();
    settings.nonWorking = optNonWorking->isChecked();
    const QDate shown = SSMonth1->Date();
    // Counts months from the window's start, beginning at 1. For a window starting in December and
    // February of the next year on screen this is 12 + 2 - 12 + 1 = 3.
    settings.monthIndex = (shown.year() - m_period.windowStart.year()) * 12 + shown.month() - m_period.windowStart.month() + 1;
    settings.markDays = optMarkDays->isChecked();
    settings.clearDays = optClearDays->isChecked();
    settings.complete = chc1Calder->isChecked();
    settings.yearUS = optYearUS->isChecked();
    settings.yearForeign = optYearForeign->isChecked();
    settings.yearAllCountries = optYearAllCountries->isChecked();
    settings.hostName = m_hostName;
    // Runs before m_closing is set: if it throws, the lines below are skipped, the window stays
    // open and the marked days are still there.
    SaveCalendar(m_clientData, m_opener.entity, m_period, m_firstEditable, *m_days, settings, Countries());
    m_saved = true;
    // The complete box decides first; without it one country in the list is enough for partial,
    // and an empty list means blank.
    const int status = chc1Calder->isChecked() ? DetailComplete : cmbCountry->count() > 0 ? DetailPartial : DetailBlank;
    SetDetailStatus(status);
    if (OpenerButton)
        StoredControls::SetValue(OpenerButton, Variant(status));
    SSMonth1->hide();
    // Tells closeEvent that the days are stored, so it closes without asking.
    m_closing = true;
    close();
}

// Lists what counts as an edit: the countries, the complete box and each day as country, tab and
// tag. A day without a tag is written as -1, apart from a tag of 0. The chosen options and the
// month on screen are left out, so looking around adds nothing.
QStringList frmcalder::HeldEdits() const
{
    QStringList held = Countries();
    held << (chc1Calder->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    for (QDate day = m_period.windowStart; day <= m_period.windowEnd; day = day.addDays(1))
        held << m_days->Country(day) + QLatin1Char('\t') + QString::number(m_days->Tag(day).value_or(-1));
    return held;
}

// Escape closes the window as any other close does: nothing saved.
void frmcalder::reject() { close(); }

void frmcalder::closeEvent(QCloseEvent *event)
{
    // Closing any other way than Close saves nothing, once the client says so.
    if (!m_closing && !m_opened.MayDiscard(MonthViewTitle())) {
        event->ignore();
        return;
    }
    m_closing = true;
    if (m_loop)
        m_loop->quit();
    // The base class is not called: QDialog::closeEvent calls reject on a visible dialog, and
    // reject here calls close again.
    event->accept();
    Unload();
}

// Restarts the shell's timers that Load stopped. Both closeEvent and the destructor come here, and
// lowering the flag first makes the second call do nothing. In team mode the timers stay stopped.
void frmcalder::Unload()
{
    if (!m_timersStopped)
        return;
    m_timersStopped = false;
    if (Shell::gModes().TeamMode)
        return;
    if (ShellWindow *main = Shell::MainWindow()) {
        if (main->timerCompletion())
            main->timerCompletion()->start();
        if (main->tmrFocus())
            main->tmrFocus()->start();
    }
}

void frmcalder::keyPressEvent(QKeyEvent *event)
{
    // The shell sees the key first; the base class then gives Escape and Enter their usual meaning
    // in a dialog, which leads to reject and the default button.
    Shell::CtlKeyForward(VbKeyCode(event), VbShiftState(event), false);
    QDialog::keyPressEvent(event);
}
