#pragma once

#include "platform/values/Currency.h"

#include <QString>
#include <QtGlobal>

class QWidget;

// The callback interface the main window implements and the library calls.
// The main window hands itself to Utilities::InitializeObjects as a QWidget
// that also derives from this interface.
class IPLQMain {
public:
    virtual ~IPLQMain() = default;

    // Runs item itemIndex of top-level menu subMenuIndex of the main window.
    virtual void InvokeMenuItem(int subMenuIndex, int itemIndex) = 0;
    // Handles a key as the main window's accelerator handling does.
    virtual void InvokeAcceleratorKey(int keyCode, int ctrlMask, bool enableAll) = 0;
    // Whether that handling acts on the key: a dialog passes on no other.
    virtual bool TakesAcceleratorKey(int keyCode, int ctrlMask, bool enableAll) = 0;
    // Writes the calculator's result into the active field.
    virtual void ApplyCalculator(Currency value) = 0;
    // The form the main program treats as active.
    virtual QWidget *ActiveForm() const = 0;
    // Enables or disables the Graphs command (the spreadsheet dialog turns
    // it on while its grid has columns to graph).
    virtual void SetGraphState(bool enabled) { Q_UNUSED(enabled); }

    // The organizer tabs (tabfolvane) as notes and the checklist read them;
    // tab index = category index 0 to 8.
    // The category shown (the main window's CategoryIx).
    virtual int CategoryIx() const = 0;
    // The caption of a category's organizer tab.
    virtual QString CategoryCaption(int categoryIx) const = 0;
    // The tab state of a category's organizer tab: 0 in use, 1 not in use.
    virtual int CategoryTabState(int categoryIx) const = 0;
};
