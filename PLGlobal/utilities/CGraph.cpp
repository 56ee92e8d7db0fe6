#include "PLGlobal/utilities/CGraph.h"

void CGraph::Add(const QString &legend, Currency amount) { m_entries.append({legend, amount}); }

void CGraph::Display()
{
    m_entries.clear();
    Title.clear();
    BottomTitle.clear();
    BottomNote.clear();
    GraphType = 1;
}
