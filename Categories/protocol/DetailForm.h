#pragma once

#include "Categories/protocol/DetailHandBack.h"

#include <QPointer>
#include <QWidget>

// The completion a detail form hands back to the button that opened it.
enum DetailStatusValue {
    DetailLastItemRemoved = -1, // a list form whose last item was removed
    DetailBlank = 0,
    DetailPartial = 1,
    DetailComplete = 2,
};

// The status a detail form hands back when closed with OK: blank when it
// holds nothing (notes counted), else complete or partial.
inline int DetailCloseStatus(bool blank, bool complete)
{
    return blank ? DetailBlank : complete ? DetailComplete : DetailPartial;
}

// What every detail form offers. It is shown modally from a detail button
// (a PicCommand with its DetailStatus property) and forwards its keys to
// CtlKeyForward(key, shift, false). Its status reaches the opener in one of
// three ways (HandBack).
class DetailForm {
public:
    using HandBack = DetailHandBack;

    virtual ~DetailForm() = default;

    virtual QWidget *Widget() = 0;
    virtual HandBack HandBackKind() const = 0;
    virtual QWidget *picNotes() = 0;
    // The Tools button that pops up the main window's Tools menu.
    virtual QWidget *cmdTools() = 0;

    int DetailStatus() const { return m_detailStatus; }
    void SetDetailStatus(int status) { m_detailStatus = status; }
    // For kind A: the button the form writes its status into.
    QPointer<QWidget> OpenerButton;

    // Shows the form modally; the status is read afterwards.
    virtual void Display() = 0;
    // True when complete, for forms that judge this themselves; the
    // library reads it only when the form has no "chc" check box.
    virtual bool HasImComplete() const { return false; }
    virtual bool ImComplete() { return false; }

private:
    int m_detailStatus = DetailBlank;
};

// Opens a detail form from its detail button and takes its status back into
// the button, whichever way the form hands it back; -1 (last item removed)
// sets the button to Blank, and a form writing the button itself tells it
// through its DetailStatus. Returns the status handed back, so that the
// opener can act on -1. The opener sets a kind C form's own properties
// (title, detail number, entity) before this call.
int OpenDetailForm(DetailForm &form, QWidget *detailButton);
