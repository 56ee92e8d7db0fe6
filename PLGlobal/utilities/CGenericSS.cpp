#include "PLGlobal/utilities/CGenericSS.h"

void CGenericSS::SetObjects(Utilities *utilities, CNotes *notes)
{
    m_utilities = utilities;
    m_notes = notes;
}

void CGenericSS::ReleaseObjects()
{
    m_utilities = nullptr;
    m_notes = nullptr;
}

void CGenericSS::ShowTwoYearGraph() { emit TwoYearGraphShown(); }
