#pragma once

#include "PLGlobal/clientdata/IPLQMain.h"

#include <QList>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringList>

// A small main window for the library's tests: File, Edit, Category, Options,
// Tools and Help menus (Tools: Calculator, Calendar, Notes, Graphs), nine
// organizer tabs with captions and states, and a record of every callback.
class StandInMainWindow : public QMainWindow, public IPLQMain {
public:
    StandInMainWindow()
    {
        setObjectName(QStringLiteral("frmMain"));
        for (const char *title : {"&File", "&Edit", "&Category", "&Options", "&Tools", "&Help"}) {
            QMenu *menu = menuBar()->addMenu(QLatin1String(title));
            menu->addAction(QStringLiteral("First"));
        }
        QMenu *tools = menuBar()->actions().at(4)->menu();
        tools->clear();
        for (const char *item : {"Calculator", "Calendar", "Notes", "Graphs"})
            tools->addAction(QLatin1String(item));
        captions = {"Personal", "Employment", "Deductions", "Real Estate", "Investments",
                    "Retirement", "Foreign", "Miscellaneous", "States"};
        tabStates = QList<int>(9, 0);
    }

    void InvokeMenuItem(int subMenuIndex, int itemIndex) override { menuItems.append({subMenuIndex, itemIndex}); }
    void InvokeAcceleratorKey(int keyCode, int ctrlMask, bool enableAll) override
    {
        keys.append({keyCode, ctrlMask, enableAll ? 1 : 0});
    }
    bool TakesAcceleratorKey(int keyCode, int ctrlMask, bool) override
    {
        return taken.contains(QList<int>{keyCode, ctrlMask});
    }
    void ApplyCalculator(Currency value) override { applied.append(value); }
    QWidget *ActiveForm() const override { return activeForm; }
    void SetGraphState(bool enabled) override { graphStates.append(enabled); }
    int CategoryIx() const override { return categoryIx; }
    QString CategoryCaption(int categoryIx) const override { return captions.value(categoryIx); }
    int CategoryTabState(int categoryIx) const override { return tabStates.value(categoryIx, 1); }

    QList<QList<int>> menuItems;
    QList<QList<int>> keys;
    QList<QList<int>> taken{{82, 4}}; // key code and shift mask of the keys it acts on: Alt+R
    QList<Currency> applied;
    QList<bool> graphStates;
    QWidget *activeForm = nullptr;
    int categoryIx = 0;
    QStringList captions;
    QList<int> tabStates;
};
