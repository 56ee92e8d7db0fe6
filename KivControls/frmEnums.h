#pragma once

#include "KivControls/EnumEntries.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class Database;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// The modal code list of EnumList: "(none)" and every code of one enumeration
// table with its description, sorted by code or by description. One instance
// serves the whole program; its fields keep their values after it closes, so
// the opener reads Cancel, EnumCode and SortListBy afterwards.
class frmEnums : public QDialog {
    Q_OBJECT

public:
    // The one dialog, made at its first use.
    static frmEnums &Instance();

    QString StateCode;
    QString TableName;
    std::shared_ptr<::Database> Database;

    bool Cancel() const { return m_cancel; }
    // Selects the option of that order, which fills the list in it.
    void SetSortListBy(int order);
    int SortListBy() const { return m_sortListBy; }
    QString EnumCode() const { return m_enumCode; }
    // Selects the first entry of the code (scrolled to the top); a code not in
    // the list leaves the selection as it was.
    void SetEnumCode(const QString &code);
    // Codes shown (a code column, headers and the sort options) or descriptions only.
    void SetShowCodes(bool show);
    bool ShowCodes() const { return m_showCodes; }
    // The caption; setting it prepares the dialog for a new opening.
    void SetCaption(const QString &caption);

    // Widens the dialog to its widest description (never beyond the screen)
    // and shows it modally.
    void Display();

    int MaxTextWidth() const { return m_maxTextWidth; }
    QListWidget *List() const { return m_lstEnums; }
    QRadioButton *SortOption(int index) const { return m_optSortBy[index]; }
    QPushButton *OkButton() const { return m_cmdOK; }
    QPushButton *CancelButton() const { return m_cmdCancel; }
    QGroupBox *SortFrame() const { return m_fraSort; }
    QLabel *Header(int index) const { return m_lbl[index]; }

    void reject() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    frmEnums();

    void Load();
    void LayoutControls();
    void FillList(int order, bool keepCode);
    void SelectionMoved();
    QString ListItemCode(int index) const;
    int TwipsOf(int pixels) const { return pixels * 15; }
    void Choose();

    QListWidget *m_lstEnums;
    QLabel *m_lbl[2];
    QGroupBox *m_fraSort;
    QRadioButton *m_optSortBy[2];
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;

    bool m_showCodes = true;
    int m_sortListBy = 0;
    QString m_enumCode;
    bool m_cancel = false;
    int m_maxTextWidth = 0;
    int m_tabStop = 0; // pixels
};
