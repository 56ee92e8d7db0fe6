/*
 * Shows a small modeless window with a status text, a row of ten progress blocks and a Cancel
 * button, and tells the print job whether to stop. Shared makes the one window on demand and
 * SetStatus with an empty text deletes it, so no reference to it may be kept across that call.
 * Progress is counted at every AdvanceProgress but shown at intervals, with a timer to catch up.
 */
#include "PLPrint/PrintStatus.h"

#include "PLGlobal/clientdata/StopCheck.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

// Twips of the window's design on a 96-dpi screen.
constexpr int kTwipsPerPixel = 15;
constexpr int Px(int twips) { return twips / kTwipsPerPixel; }

// The blocks shown change at most this often.
constexpr int kShowIntervalMs = 40;

std::unique_ptr<PrintStatus> &Instance()
{
    static std::unique_ptr<PrintStatus> instance;
    return instance;
}

} // namespace

bool PrintStatus::Abort() const
{
    // Asking does not stop anything by itself: the job has to poll this between its steps.
    return m_abort || StopCheck::Asked();
}

PrintStatus &PrintStatus::Shared()
{
    auto &instance = Instance();
    if (!instance) {
        // A window still loaded goes with the application, not after it.
        static const bool unloadAtExit = [] {
            // Registered once, however often the window is deleted and made again; it removes
            // whichever window exists at exit.
            qAddPostRoutine([] { Instance().reset(); });
            return true;
        }();
        Q_UNUSED(unloadAtExit);
        instance.reset(new PrintStatus);
    }
    return *instance;
}

// Unlike Shared, this does not make the window.
bool PrintStatus::IsLoaded()
{
    return Instance() != nullptr;
}

PrintStatus::PrintStatus()
{
    setObjectName(QStringLiteral("PrintStatus"));
    setWindowTitle(QStringLiteral("Printing..."));
    setModal(false);
    setFixedSize(Px(3180), Px(1305));

    m_lblStatus2 = new QLabel(this);
    m_lblStatus2->setObjectName(QStringLiteral("lblStatus2"));
    m_lblStatus2->setGeometry(Px(120), Px(120), Px(2940), Px(285));

    auto *label1 = new QLabel(this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFrameShape(QFrame::Panel);
    label1->setFrameShadow(QFrame::Sunken);
    label1->setGeometry(Px(120), Px(510), Px(2940), Px(285));

    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(Px(1080), Px(870), Px(1005), Px(405));
    connect(m_cmdCancel, &QPushButton::clicked, this, &PrintStatus::cmdCancel_Click);
    m_showLater.setSingleShot(true);
    connect(&m_showLater, &QTimer::timeout, this, &PrintStatus::ShowProgress);

    Form_Load();
}

void PrintStatus::Form_Load()
{
    const auto block = [this](int leftTwips) {
        auto *shape = new QFrame(this);
        shape->setObjectName(QStringLiteral("shpProgress%1").arg(m_shpProgress.size()));
        shape->setAutoFillBackground(true);
        QPalette palette = shape->palette();
        palette.setColor(QPalette::Window, QColor(0, 0, 192));
        shape->setPalette(palette);
        shape->setGeometry(Px(leftTwips), Px(555), Px(240), Px(195));
        m_shpProgress.append(shape);
        return shape;
    };
    // The first block is not hidden, so the bar is never empty. Blocks are 240 / 15 = 16 pixels
    // wide and start 19 pixels apart, which leaves gaps of 3.
    block(180);
    for (int i = 1; i <= 9; ++i) {
        // 285 twips apart, each on a whole pixel.
        QFrame *shape = block((i * 285 + 180) / kTwipsPerPixel * kTwipsPerPixel);
        shape->hide();
        shape->raise();
    }
    // At -1 the first advance brings the counter to 0, which lights the first block alone.
    m_counter = -1;
    m_abort = false;
}

void PrintStatus::AdvanceProgress()
{
    ++m_counter;
    // At 9 all ten blocks are lit; the next advance starts again with one.
    if (m_counter > 9)
        m_counter = 0;
    // An advance 15 ms after the last display starts the timer with 25 ms. Further advances only
    // raise the counter, which ShowProgress reads when it runs.
    if (!m_shown.isValid() || m_shown.hasExpired(kShowIntervalMs))
        ShowProgress();
    else if (!m_showLater.isActive())
        m_showLater.start(int(kShowIntervalMs - m_shown.elapsed()));
}

// Painted when the job next lets events run.
void PrintStatus::ShowProgress()
{
    m_showLater.stop();
    m_shown.start();
    for (int i = 1; i <= 9; ++i)
        m_shpProgress[i]->setVisible(i <= m_counter);
}

void PrintStatus::SetStatus(const QString &status)
{
    if (status.isEmpty()) {
        // Deletes the object this method runs on, so nothing of it may be touched before the
        // return.
        Instance().reset(); // unloads this window
        return;
    }
    m_lblStatus2->setText(status);
    // A new window is painted at once, since the job may not let events run for a while.
    if (!isVisible()) {
        show();
        repaint();
    }
}

void PrintStatus::cmdCancel_Click()
{
    // Only sets a flag; the run ends when PrintOut next asks Stopped.
    m_abort = true;
    m_lblStatus2->setText(QStringLiteral("Aborting print at user request."));
    m_lblStatus2->repaint();
}

QString PrintStatus::statusText() const
{
    return m_lblStatus2->text();
}

// Worked out from the counter and not from the widgets, so it includes advances not yet displayed.
QList<bool> PrintStatus::litBlocks() const
{
    QList<bool> lit;
    for (int i = 0; i < m_shpProgress.size(); ++i)
        lit.append(i == 0 || i <= m_counter);
    return lit;
}
