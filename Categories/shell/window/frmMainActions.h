#pragma once

#include "Categories/shell/window/frmMain.h"

#include <QAction>
#include <QHash>
#include <QList>
#include <QObject>

// The main window's menu items and tools, and the clicks on its toolbar boxes.
struct frmMain::Actions : QObject {
    // File
    QAction *New = nullptr, *Open = nullptr, *Close = nullptr, *Save = nullptr, *ImportSeparator = nullptr,
            *ImportTxf = nullptr, *Print = nullptr, *PrinterSelection = nullptr, *Install = nullptr,
            *ReturnSeparator = nullptr, *Return = nullptr, *Exit = nullptr;
    // Edit
    QAction *Cut = nullptr, *Copy = nullptr, *Paste = nullptr, *GoTo = nullptr;
    // Category, by index
    QList<QAction *> Categories;
    // Options
    QAction *Checklist = nullptr, *CheckProgress = nullptr, *WelcomeLetter = nullptr,
            *PreferencesSeparator = nullptr, *Preferences = nullptr;
    // Tools
    QAction *Calculator = nullptr, *Calendar = nullptr, *Notes = nullptr, *Graphs = nullptr,
            *ToolsSeparator = nullptr, *BrowseDB = nullptr, *SaveAsT1i = nullptr, *FormsLoaded = nullptr,
            *ShowHidden = nullptr, *HideHidden = nullptr, *DataBindings = nullptr;
    // Help
    QAction *HelpContents = nullptr, *HelpSearch = nullptr, *AboutProduct = nullptr, *AboutFirm = nullptr,
            *FirmWeb = nullptr;
    // Toolbar: tools by their upper-case identifier, and the two boxes.
    QHash<QString, QAction *> Tools;
    QWidget *FirmBox = nullptr, *CompletionBox = nullptr;

    frmMain *window = nullptr;
    QWidget *firmBox = nullptr, *completionBox = nullptr, *completionLabel = nullptr;

    void ShowLetter();
    void ShowAbout(bool firm);
    void PreExport(CClientData &store);
    void PostImport();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
