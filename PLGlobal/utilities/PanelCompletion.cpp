// The panel completion rules: whether a panel of a form (or a whole form
// without panel tabs) is blank, partly answered or complete, read from the
// Tags of the form's controls, and the reset of a panel's inputs.

#include "PLGlobal/utilities/Utilities.h"

#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/ListControls.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "PLGlobal/utilities/ControlState.h"
#include "PLGlobal/utilities/PanelTabs.h"
#include "platform/values/VbError.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <cmath>

namespace {

using ControlState::Find;

// The first control found of the names, in order.
QWidget *FindFirst(const QWidget *form, const QStringList &names)
{
    for (const QString &name : names)
        if (QWidget *control = Find(form, name))
            return control;
    return nullptr;
}

// The form's name without its prefix ("Employment" for frmEmployment).
QString FormPart(const QWidget *form) { return form->objectName().mid(3); }

// Tag letters that count towards completion. GetPanelCompletion treats N and E by rules of their
// own; I, Z and M share the general rule.
bool Participates(QChar letter)
{
    return letter == QLatin1Char('I') || letter == QLatin1Char('Z') || letter == QLatin1Char('M') ||
           letter == QLatin1Char('E') || letter == QLatin1Char('N');
}

// Raises when the form has no picNotes, so a caller must expect an error as well as a yes or no.
bool NotesShown(const QWidget *form)
{
    const QWidget *notes = Find(form, QStringLiteral("picNotes"));
    if (!notes)
        ListControls::RaiseNoSuchMember("picNotes");
    return ControlState::Visible(notes);
}

// A check box's Value (1 checked) or another control's Value property.
int CheckValue(const QWidget *control)
{
    if (StoredControls::KindOf(control) == StoredControls::CheckBox)
        return StoredControls::Value(control).toLong();
    // An invalid QVariant means the control has no such property, which is raised instead of being
    // read as 0.
    const QVariant value = control->property("Value");
    if (!value.isValid())
        ListControls::RaiseNoSuchMember("Value");
    return value.toInt();
}

void SetPicture(QWidget *picture, const QImage &image)
{
    if (auto *label = qobject_cast<QLabel *>(picture)) {
        if (image.isNull())
            label->clear();
        else
            label->setPixmap(QPixmap::fromImage(image));
        return;
    }
    // setProperty returns false when the class declares no Picture property, and that is raised as
    // a missing member.
    if (!picture->setProperty("Picture", image))
        ListControls::RaiseNoSuchMember("Picture");
}

} // namespace

// The panel number stands between the tag's first character and the first underscore: "I12_x"
// gives 12. Without an underscore Val reads the leading digits, so "I3" gives 3 and a tag without
// a number gives 0. Text before an underscore goes to CInt as it is and may raise, so callers wrap
// the call.
int Utilities::PanelInTag(const QString &arg)
{
    const qsizetype underscore = arg.indexOf(QLatin1Char('_'));
    if (underscore < 0) {
        const double number = Val(arg.mid(1));
        return CInt(Variant(number));
    }
    return CInt(Variant(arg.mid(1, underscore - 1)));
}

// Collects the panel's participating controls once, so that later passes need not parse the tags
// again. Visibility, enabling and content are not cached; GetPanelCompletion reads them afresh. A
// tag changed afterwards is noticed only at the next rebuild.
void Utilities::RebuildCompletionCache(QWidget *objForm, int panel)
{
    m_completionCache = CompletionCache{objForm->objectName(), objForm, panel, {}};
    for (QWidget *control : StoredControls::Controls(objForm)) {
        // Guarded control by control, so a tag that cannot be read drops only its own control from
        // the cache.
        IgnoringErrors([&] {
            if (Participates(ControlState::TagLetter(control)) && PanelInTag(ControlState::Tag(control)) == panel &&
                !ControlState::IsGrid(control))
                m_completionCache.controls.append(control);
        });
    }
}

// Works in three stages: the status of the current panel from its check box or its controls, then
// the merge with the other rows of the form's list, then the picture. A null form empties the
// cache and counts as blank.
int Utilities::GetPanelCompletion(QWidget *objForm)
{
    if (!objForm) {
        m_completionCache = CompletionCache{};
        return StatusBlank;
    }
    if (objForm->objectName().compare(QLatin1String("frmMain"), Qt::CaseInsensitive) == 0)
        return StatusBlank;

    const QString form = FormPart(objForm);
    int panel = 0;
    QWidget *tabs = PanelTabs::Find(objForm);
    // Without tabs, or when the active tab cannot be read, the panel stays 0.
    if (tabs)
        IgnoringErrors([&] { panel = PanelTabs::ActiveTab(tabs); });

    int result = StatusBlank;
    // For panel 2 of frmEmployment the names tried are "chc" and "chc2Employment"; a form without
    // tabs also tries "chc1Employment".
    QStringList checkNames{QStringLiteral("chc"), QStringLiteral("chc") + QString::number(panel) + form};
    if (!tabs)
        checkNames << QStringLiteral("chc1") + form;
    // A check box that is found decides alone; ImComplete is looked at only on a form without one.
    // Unticked, it leaves the decision to the controls below.
    if (QWidget *check = FindFirst(objForm, checkNames)) {
        IgnoringErrors([&] {
            if (CheckValue(check) == 1)
                result = StatusComplete;
        });
    } else if (objForm->property("ImComplete").toBool()) {
        result = StatusComplete;
    }

    // The cache is kept for one form object and panel; a form loaded again
    // under the same name has new controls.
    if (m_completionCache.formName.compare(objForm->objectName(), Qt::CaseInsensitive) != 0 ||
        m_completionCache.form != objForm || m_completionCache.panel != panel)
        RebuildCompletionCache(objForm, panel);

    if (result != StatusComplete) {
        // Both flags start true and can only be cleared, so the order of the controls does not
        // affect the result.
        bool complete = true;
        bool blank = true;
        for (const QPointer<QWidget> &held : std::as_const(m_completionCache.controls)) {
            // The QPointer turns null when its control is destroyed, so a control deleted since
            // the rebuild is skipped.
            QWidget *control = held;
            if (!control)
                continue;
            IgnoringErrors([&] {
                if (!ControlState::ShownOnPanel(control, objForm))
                    return;
                const QChar letter = ControlState::TagLetter(control);
                // An optional input: filled it ends the blank state, empty it does not hold
                // completion back.
                if (letter == QLatin1Char('N')) {
                    if (!ControlState::IsBlank(control))
                        blank = false;
                } else if (letter == QLatin1Char('E')) {
                    // Here being enabled is itself the answer; the content is not looked at.
                    if (ControlState::Enabled(control))
                        blank = false;
                    else
                        complete = false;
                } else if (ControlState::IsDetailButton(control)) {
                    // A partly answered detail clears both flags, which makes the whole panel
                    // partial.
                    const int status = ControlState::DetailStatus(control);
                    if (status != StatusComplete)
                        complete = false;
                    if (status != StatusBlank)
                        blank = false;
                } else if (ControlState::IsBlank(control) && ControlState::Enabled(control)) {
                    complete = false;
                } else {
                    blank = false;
                }
            });
            if (m_showCompletionControls)
                MsgBox(control->objectName() + QLatin1Char('\t') +
                       (ControlState::IsBlank(control) ? QStringLiteral("Blank") : QStringLiteral("Not Blank")));
            // With both flags cleared the result can only be partial, so the remaining controls
            // need no look.
            if (!complete && !blank)
                break;
        }
        // Shown notes count as content. On a form without picNotes the error is swallowed and the
        // flag stays as it was.
        IgnoringErrors([&] {
            if (NotesShown(objForm))
                blank = false;
        });
        // Blank is tested first because both flags are still true when no control took part. One
        // answered and one empty input clear both flags and give partial.
        result = blank ? StatusBlank : complete ? StatusComplete : StatusPartial;
    }

    QWidget *list = FindFirst(objForm, {QStringLiteral("rpt"), QStringLiteral("rpt") + QString::number(panel)});
    if (list) {
        IgnoringErrors([&] {
            // The current row gets the panel's own status before the other rows are merged in
            // below; the other order would store the merged status on this row.
            const int current = ListControls::Property(list, "ListIndex");
            if (ListControls::ListCompletionStatus(list, current) != result)
                ListControls::SetListCompletionStatus(list, current, result);
        });
        IgnoringErrors([&] {
            const int count = ListControls::Property(list, "ListCount");
            if (count <= 1 || !ControlState::Visible(list))
                return;
            // A complete row is lowered to partial by the first row that is not complete: of three
            // rows, two complete and one blank give partial.
            if (result == StatusComplete) {
                for (int i = 0; i < count; ++i)
                    if (ListControls::ListCompletionStatus(list, i) != StatusComplete) {
                        result = StatusPartial;
                        break;
                    }
            } else if (!(list->objectName().compare(QLatin1String("rpt4"), Qt::CaseInsensitive) == 0 &&
                         objForm->objectName().compare(QLatin1String("frmForeign"), Qt::CaseInsensitive) == 0)) {
                result = StatusPartial;
            }
        });
    }

    QWidget *picture = FindFirst(objForm, {QStringLiteral("pch"), QStringLiteral("pch") + form,
                                           QStringLiteral("pch") + QString::number(panel) + form});
    if (picture) {
        IgnoringErrors([&] {
            // A null image clears the picture, so an earlier complete mark does not outlast a
            // change.
            if (result != StatusComplete)
                SetPicture(picture, QImage());
            else
                SetPicture(picture, Resources::Picture(list ? Resources::AllRecordsComplete
                                                            : Resources::CompletePicture));
        });
    }
    return result;
}

bool Utilities::IsComplete(QWidget *objForm) { return GetPanelCompletion(objForm) == StatusComplete; }

bool Utilities::IsPanelBlank(QWidget *objForm, int panelNumber, std::optional<int> rptCount, bool noNotes)
{
    // A given row count other than 1 settles it: 0 rows is blank, 3 rows is not. With exactly 1
    // the controls are examined.
    if (rptCount && *rptCount != 1)
        return *rptCount == 0;
    bool notes = false;
    GuardedSteps guard(QStringLiteral("IsPanelBlank"));
    // A null form or missing picNotes raises inside the guard. If the guard is cancelled the panel
    // is reported as not blank; otherwise a null form counts as blank.
    guard(2, [&] {
        if (!objForm)
            RaiseObjectNotSet();
        if (!noNotes)
            notes = NotesShown(objForm);
    });
    if (guard.Cancelled())
        return false;
    if (notes)
        return false;
    if (!objForm)
        return true;
    const QString listTag = QStringLiteral("R") + QString::number(panelNumber);
    // Scans the controls directly instead of using the cache, which holds only the panel last
    // evaluated.
    for (QWidget *control : StoredControls::Controls(objForm)) {
        bool data = false;
        IgnoringErrors([&] {
            if (Participates(ControlState::TagLetter(control))) {
                data = PanelInTag(ControlState::Tag(control)) == panelNumber &&
                       ControlState::ShownOnPanel(control, objForm) &&
                       !ControlState::IsBlank(control);
            } else if (ControlState::Tag(control).left(2).compare(listTag, Qt::CaseInsensitive) == 0) {
                // A list tagged R with the panel number is data only from its second row on; a
                // single row does not count.
                data = ListControls::Property(control, "ListCount") > 1;
            }
        });
        if (data)
            return false;
    }
    return true;
}

void Utilities::BlankPanel(QWidget *objForm, int panelNumber)
{
    GuardedSteps guard(QStringLiteral("BlankPanel"));
    const QList<QWidget *> controls = StoredControls::Controls(objForm);
    for (QWidget *control : controls) {
        if (guard.Cancelled())
            break;
        // Only the number in the tag is compared, not its letter, so a list tagged R2 is
        // initialized along with the inputs of panel 2. An error in one control goes to the guard,
        // and the loop goes on unless it is cancelled.
        guard(1, [&] {
            if (PanelInTag(ControlState::Tag(control)) == panelNumber)
                ControlState::Initialize(control);
        });
    }
}
