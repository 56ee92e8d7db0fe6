#pragma once

#include "platform/spread/Spread.h"

#include <QItemSelectionModel>

// The selection model: every move of the user passes the gate; refused,
// nothing changes. It keeps no state: a selection is taken only when it
// holds the current cell, so the view's selection of a cell a refused move
// meant to reach is dropped, whenever it comes.
class Spread::Gate : public QItemSelectionModel {
public:
    using QItemSelectionModel::QItemSelectionModel;
    using QItemSelectionModel::select;
    void setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override
    {
        if (index == currentIndex() || static_cast<Spread *>(parent())->mayLeave(index))
            place(index, command);
    }
    // The cell becomes current, then selected.
    void place(const QModelIndex &index, QItemSelectionModel::SelectionFlags command)
    {
        QItemSelectionModel::setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        if (command != QItemSelectionModel::NoUpdate)
            select(QItemSelection(index, index), command);
    }
    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override
    {
        if (selection.contains(currentIndex()))
            QItemSelectionModel::select(selection, command);
    }
};
