/*
 * Fills a dialog with a grid of progress rows read from the main window's tabs, closed by a row
 * for the total, a note and a Close button. All the work is done in the constructor, so the
 * figures are those of the moment it was created and do not follow later changes. The busy cursor
 * call at the start is matched by one at the end.
 */
#include "Categories/shell/about/frmCompletion.h"

#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/window/frmMain.h"
#include "PLGlobal/clientdata/BusyCursor.h"
#include "platform/ui/TabFolder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

frmCompletion::frmCompletion(frmMain &window) : QDialog(&window)
{
    Utility::BusyCursor(1);
    setObjectName(QStringLiteral("frmCompletion"));
    setWindowTitle(QStringLiteral("Check Progress"));
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(this);
    auto *grid = new QGridLayout(frame);
    // Adds one grid row and appends its widgets to the three lists, which therefore stay parallel:
    // index i in each belongs to row i.
    const auto addRow = [&](const QString &caption, int percent, const QColor &colour) {
        // The row number is the list's size before the append, so the first row is 0.
        const int row = int(lblCategory.size());
        auto *name = new QLabel(caption, frame);
        auto *value = new QLabel(QString::number(percent) + QStringLiteral(" %"), frame);
        auto *bar = new QProgressBar(frame);
        // QProgressBar ignores a value outside its range, so a percent above 100 would not move
        // the bar, though the label would still print it.
        bar->setRange(0, 100);
        bar->setValue(percent);
        bar->setTextVisible(false);
        // At 0 percent the bar is hidden, leaving the caption and "0 %".
        bar->setVisible(percent > 0);
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Highlight, colour);
        bar->setPalette(palette);
        grid->addWidget(name, row, 0);
        grid->addWidget(bar, row, 1);
        grid->addWidget(value, row, 2);
        lblCategory << name;
        lblProgress << value;
        shpProgress << bar;
    };
    TabFolder *tabs = window.tabfolvane();
    // Without a tab folder the loop is skipped and the total row stands alone. Tabs whose state
    // isn't 0 get no row, so rows and tab numbers can differ: if just tabs 0 and 2 qualify, they
    // take rows 0 and 1, and the total takes row 2.
    for (int tab = 0; tabs && tab < tabs->TabCount(); ++tab)
        if (tabs->TabState(tab) == 0)
            addRow(tabs->TabCaption(tab), window.CompletionPercent(tab), CategoryCatalog::Color(tab));
    // Passing -1 in place of a tab number asks for the overall figure.
    addRow(QStringLiteral("Total Complete"), window.CompletionPercent(-1), QColor(0, 0, 128));
    grid->setColumnStretch(1, 1);
    layout->addWidget(frame);
    lblNote = new QLabel(Shell::gModes().BrandelMode
                             ? QStringLiteral("Note:  When Total Complete equals 100%, use the 'File/Return to Brandel' "
                                              "option to convert your data into a special format for Brandel.")
                             : QStringLiteral("Note:  When Total Complete equals 100%, use the 'File/Return to "
                                              "Accountant' option to convert your data into a special format for your "
                                              "accountant."),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    layout->addWidget(lblNote);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The height comes from the size hint, so this has to follow the last widget added.
    resize(420, sizeHint().height());
    Utility::BusyCursor(0);
}
