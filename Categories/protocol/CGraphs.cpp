/*
 * Turns each graph call into one call by name on the object that Shell::gUtilities returns,
 * fetched anew each time, so the class keeps no state and callers must keep the order.
 */
#include "Categories/protocol/CGraphs.h"

#include "Categories/protocol/ShellState.h"
#include "PLGlobal/utilities/Utilities.h"

namespace {

void Invoke(const char *function, const QList<Variant> &params)
{
    if (Utilities *utilities = Shell::gUtilities())
        utilities->InvokeFunction(QString::fromLatin1(function), params);
}

} // namespace

void CGraphs::SetGraphType(qint32 type) { Invoke("SetGraphType", {Variant(int(type))}); }
void CGraphs::SetTitle(const QString &title) { Invoke("SetGraphTitle", {Variant(title)}); }
void CGraphs::SetBottomTitle(const QString &title) { Invoke("SetGraphBottomTitle", {Variant(title)}); }
void CGraphs::SetBottomNote(const QString &note) { Invoke("SetGraphBottomNote", {Variant(note)}); }
// The name sent can differ from the method's: Add sends CallGraphAdd, so renaming here leaves the
// string alone.
void CGraphs::Add(const QString &legend, Currency amount) { Invoke("CallGraphAdd", {Variant(legend), Variant(amount)}); }
void CGraphs::Display() { Invoke("CallGraphDisplay", {}); }

namespace Shell {

CGraphs &gGraphs()
{
    static CGraphs graphs;
    return graphs;
}

} // namespace Shell
