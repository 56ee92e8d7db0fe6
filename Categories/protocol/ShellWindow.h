#pragma once

#include "platform/values/Variant.h"

class QMenu;
class QTimer;
class QWidget;
class RegisteredForm;
class TabFolder;

// The members of the main window that category and detail forms, the panel
// status model and the library reach. The main window implements it; tests
// give a stand-in.
class ShellWindow {
public:
    virtual ~ShellWindow() = default;

    // The current category; -1 while none.
    virtual int CategoryIx() const = 0;
    // The organizer tabs, one per category.
    virtual TabFolder *tabfolvane() = 0;
    // Enables or disables Tools > Graphs and its tool.
    virtual void SetGraphState(bool enabled) = 0;
    // The Tools menu, popped up by detail forms.
    virtual QMenu *mnuTools() = 0;
    // A text opens the help index at that keyword, a number that topic.
    virtual void ShowHelpByKey(const Variant &key) = 0;
    // The program-wide keys.
    virtual void CtlKey(int keyCode, int shift, bool enableAll) = 0;
    // The 1 s completion timer and the 100 ms focus timer.
    virtual QTimer *timerCompletion() = 0;
    virtual QTimer *tmrFocus() = 0;
    // Rates the panel on screen as the completion timer does, whatever
    // window is active.
    virtual void RatePanelOnScreen() = 0;
    // Unloads a hosted category form.
    virtual void UnloadCategory(RegisteredForm *form) = 0;
    // Makes a category current, as a click on its tab does.
    virtual void SetActiveCategory(int index) = 0;
    // The main window's own widget.
    virtual QWidget *Window() = 0;
};
