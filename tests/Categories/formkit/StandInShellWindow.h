#pragma once

#include "Categories/protocol/ShellWindow.h"
#include "platform/ui/TabFolder.h"

#include <QMenu>
#include <QTimer>
#include <QWidget>

// The main window's members that forms reach, for form tests: date, number,
// percent and amount boxes are judged as the main window judges them, and every
// box it refused is recorded, and so is each state given to Tools > Graphs
// and each help key asked for; nine organizer tabs.
class StandInShellWindow : public ShellWindow {
public:
    StandInShellWindow()
    {
        for (int i = 0; i < 9; ++i)
            tabs.AddTab(QStringLiteral("Category %1").arg(i));
    }

    int CategoryIx() const override { return categoryIx; }
    TabFolder *tabfolvane() override { return &tabs; }
    void SetGraphState(bool enabled) override { graphStates.append(enabled); }
    QMenu *mnuTools() override { return &tools; }
    void ShowHelpByKey(const Variant &key) override { helpKeys.append(key.toString()); }
    void CtlKey(int, int, bool) override {}
    QTimer *timerCompletion() override { return &completion; }
    QTimer *tmrFocus() override { return &focus; }
    void RatePanelOnScreen() override {}
    void UnloadCategory(RegisteredForm *) override {}
    void SetActiveCategory(int index) override { categoryIx = index; }
    QWidget *Window() override { return &window; }

    int categoryIx = 0;
    QList<bool> graphStates;
    QStringList helpKeys;
    TabFolder tabs;
    QMenu tools;
    QTimer completion, focus;
    QWidget window;
};
