/*
 * Passes entries and texts to the one shared graph window and clears its own request after each
 * showing, even when that throws.
 */
#include "PLGlobal/utilities/CGraph.h"

#include "PLGlobal/utilities/frmGraphs.h"

#include <QLabel>

CGraph::~CGraph() { frmGraphs::Unload(); }

void CGraph::Add(const QString &legend, Currency amount) { frmGraphs::Instance()->Add(legend, amount); }

void CGraph::Display()
{
    const auto reset = [this] {
        Title.clear();
        BottomTitle.clear();
        BottomNote.clear();
        GraphType = 1;
    };
    frmGraphs *window = frmGraphs::Instance();
    window->lblTotal->setText(BottomTitle);
    window->lblNote->setText(BottomNote);
    try {
        // Title and GraphType are read by this call, so the reset can only follow it.
        window->Display(GraphType, Title);
    } catch (...) {
        reset();
        throw;
    }
    reset();
}
