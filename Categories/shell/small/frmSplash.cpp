#include "Categories/shell/small/frmSplash.h"

#include "Categories/protocol/ShellState.h"

#include <QLabel>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Read once here, so the modes must hold the title before the window is made.
    const QString title = Shell::gModes().AppTitle;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    auto *imgTitle = new QLabel(title + QStringLiteral(" 2001"), this);
    imgTitle->setObjectName(QStringLiteral("imgTitle"));
    QFont font = imgTitle->font();
    font.setPointSize(28);
    font.setBold(true);
    imgTitle->setFont(font);
    layout->addWidget(imgTitle, 0, Qt::AlignHCenter);
    Label1 = new QLabel(QStringLiteral("Loading "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    lblCopywrite = new QLabel(QStringLiteral("Copyright \u00a9 2001 the makers of ") + title, this);
    lblCopywrite->setObjectName(QStringLiteral("lblCopywrite"));
    layout->addWidget(lblCopywrite);
    setAutoFillBackground(true);
}

void frmSplash::AdvanceProgress()
{
    Label1->setText(Label1->text() + QLatin1Char('.'));
    // Painted at once, since the dot would otherwise wait until the event loop runs.
    Label1->repaint();
}
