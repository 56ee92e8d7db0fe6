/*
 * Shows how far a long run has got, in two separate windows. frmProgress is driven by its caller:
 * Display sets it up without showing it, and the first SetStatus or SetProgress brings it up.
 * frmStatusBar only builds named controls, and one instance of it is shared through Instance until
 * Release destroys it.
 */
#include "Categories/shell/small/ProgressWindows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

frmProgress::frmProgress(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QStringLiteral("Processing Pelory Database File"));
    auto *layout = new QVBoxLayout(this);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    layout->addWidget(lblStatus);
    auto *row = new QHBoxLayout;
    shpProgress = new QProgressBar(this);
    shpProgress->setObjectName(QStringLiteral("shpProgress"));
    shpProgress->setRange(0, 100);
    shpProgress->setTextVisible(false);
    lblProgress = new QLabel(QStringLiteral("0 %"), this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    row->addWidget(shpProgress, 1);
    row->addWidget(lblProgress);
    layout->addLayout(row);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(cmdCancel, 0, Qt::AlignHCenter);
    // Cancel only sets a flag and leaves the window open. The run has to ask Cancelled() itself,
    // and the click arrives only when events are processed.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    ArrangeControls();
}

void frmProgress::ArrangeControls()
{
    shpProgress->setVisible(m_showProgress);
    lblProgress->setVisible(m_showProgress);
    cmdCancel->setVisible(m_showCancel);
    adjustSize();
}

void frmProgress::Display(const QString &title, const QString &status, bool showProgress, bool showCancel)
{
    // An empty title or status keeps the text already shown.
    if (!title.isEmpty())
        setWindowTitle(title);
    m_showProgress = showProgress;
    m_showCancel = showCancel;
    ArrangeControls();
    if (!status.isEmpty())
        lblStatus->setText(status);
    // Cleared so that a Cancel from an earlier run does not end the next one.
    m_cancelled = false;
}

void frmProgress::SetStatus(const QString &text)
{
    if (!isVisible())
        show();
    // Unchanged text costs no repaint. New text is painted at once, because a busy run may not
    // return to the event loop.
    if (lblStatus->text() != text) {
        lblStatus->setText(text);
        lblStatus->repaint();
    }
}

void frmProgress::SetProgress(int percentage)
{
    if (!m_showProgress) {
        m_showProgress = true;
        ArrangeControls();
    }
    if (!isVisible())
        show();
    // Values outside the range are cut off: 130 shows as "100 %", -5 as "0 %".
    const int value = qBound(0, percentage, 100);
    const QString caption = QString::number(value) + QStringLiteral(" %");
    if (lblProgress->text() == caption)
        return;
    shpProgress->setValue(value);
    lblProgress->setText(caption);
    lblProgress->repaint();
}

void frmProgress::Done() { close(); }

namespace {

std::unique_ptr<frmStatusBar> &StatusWindow()
{
    static std::unique_ptr<frmStatusBar> window;
    return window;
}

} // namespace

frmStatusBar::frmStatusBar(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmStatusBar"));
    setWindowTitle(QStringLiteral("File Processing Status"));
    auto *layout = new QVBoxLayout(this);
    auto *status = new QLabel(this);
    status->setObjectName(QStringLiteral("lblStatus2"));
    status->setMinimumWidth(320);
    layout->addWidget(status);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("lblProgressBarFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setMinimumHeight(22);
    layout->addWidget(frame);
    // The bar has no layout, so its size must be set by hand. It is made before the caption, which
    // therefore lies on top of it.
    auto *bar = new QFrame(frame);
    bar->setObjectName(QStringLiteral("shpProgressBar"));
    bar->setStyleSheet(QStringLiteral("background: #3060c0;"));
    bar->hide();
    auto *caption = new QLabel(QStringLiteral("0 %"), frame);
    caption->setObjectName(QStringLiteral("lblProgressCaption"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(2, 2, 316, 18);
}

frmStatusBar &frmStatusBar::Instance()
{
    // After Release the next call builds a new window, so a reference kept from before must not be
    // used. Release has to come before the QApplication ends, as no widget may outlive it.
    if (!StatusWindow())
        StatusWindow() = std::make_unique<frmStatusBar>();
    return *StatusWindow();
}

void frmStatusBar::Release() { StatusWindow().reset(); }
