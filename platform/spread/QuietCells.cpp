/*
 * Blocks the model's signals while it lives; nested blocks stay silent at their end and leave the
 * announcement to the outermost.
 */
#include "platform/spread/QuietCells.h"

#include "platform/spread/Spread.h"

QuietCells::QuietCells(Spread &grid) : m_grid(grid), m_wasQuiet(grid.model()->blockSignals(true)) {}

QuietCells::~QuietCells()
{
    QAbstractItemModel *model = m_grid.model();
    // Restored first, since signals emitted while still blocked would be lost.
    model->blockSignals(m_wasQuiet);
    if (m_wasQuiet)
        return;
    const int rows = model->rowCount();
    const int cols = model->columnCount();
    if (rows > 0 && cols > 0)
        emit model->dataChanged(model->index(0, 0), model->index(rows - 1, cols - 1));
    if (cols > 0)
        emit model->headerDataChanged(Qt::Horizontal, 0, cols - 1);
    if (rows > 0)
        emit model->headerDataChanged(Qt::Vertical, 0, rows - 1);
}
