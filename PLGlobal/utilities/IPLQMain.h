#pragma once

#include "platform/values/Currency.h"

class QWidget;

// The callback interface the main window implements and the library calls.
class IPLQMain {
public:
    virtual ~IPLQMain() = default;

    // Runs item itemIndex of top-level menu subMenuIndex of the main window.
    virtual void InvokeMenuItem(int subMenuIndex, int itemIndex) = 0;
    // Handles a key as the main window's accelerator handling does.
    virtual void InvokeAcceleratorKey(int keyCode, int ctrlMask, bool enableAll) = 0;
    // Writes the calculator's result into the active field.
    virtual void ApplyCalculator(Currency value) = 0;
    // The form the main program treats as active.
    virtual QWidget *ActiveForm() const = 0;
};
