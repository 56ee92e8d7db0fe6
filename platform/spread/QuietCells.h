#pragma once

class Spread;

// While a QuietCells lives, the grid's cell changes send no signal each: the
// views learn of them as one change of the whole grid when it ends. For
// filling many cells at once where nothing listens to single cell changes.
// Rows and columns added or removed meanwhile reach the views at once.
class QuietCells {
public:
    explicit QuietCells(Spread &grid);
    ~QuietCells();
    QuietCells(const QuietCells &) = delete;
    QuietCells &operator=(const QuietCells &) = delete;

private:
    Spread &m_grid;
    bool m_wasQuiet;
};
