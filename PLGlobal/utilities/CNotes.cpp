/*
 * Finds, shows, stores and deletes the note that belongs to a place in the organizer. Each public
 * method first has FindSpot turn the open windows into five numbers, and Criteria turns these into
 * the condition that picks the row in [Notes]. Status and Text read that row through StoredNote;
 * Display keeps an editable recordset open while its dialog runs, and StoreNote writes through it.
 * The database calls run as guarded steps, and a spot that cannot be found ends the method before
 * [Notes] is touched.
 */
#include "PLGlobal/utilities/CNotes.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/ListControls.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/utilities/ControlState.h"
#include "PLGlobal/utilities/FormsCollection.h"
#include "PLGlobal/clientdata/IPLQMain.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/utilities/PanelTabs.h"
#include "PLGlobal/utilities/frmNotes.h"
#include "platform/dao/DaoEnums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventBoundary.h"
#include "platform/values/VbError.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

// The organizer tab of the Foreign category.
constexpr int ForeignCategory = 6;

Database &ClientDatabase() { return LibraryState::Store().CurrentDatabase(); }

// Raises the object-not-set error rather than returning null; the callers here run inside guarded
// steps, which take the error.
IPLQMain &NotesMainWindow()
{
    IPLQMain *main = LibraryState::MainWindow();
    if (!main)
        RaiseObjectNotSet();
    return *main;
}

QWidget &Control(const QWidget *form, const QString &name)
{
    QWidget *control = ControlState::Find(form, name);
    if (!control)
        ListControls::RaiseNoSuchMember(name.toLatin1().constData());
    return *control;
}

// Forms are matched by object name without regard to case, not by pointer, so two windows of the
// same name count as the same form. A null on either side never matches.
bool SameName(const QWidget *a, const QWidget *b)
{
    return a && b && a->objectName().compare(b->objectName(), Qt::CaseInsensitive) == 0;
}

// The selection of the form's list "rpt" & panel, else of its list "rpt";
// number unchanged when the form has neither.
void TakeSelection(const QWidget *form, int panel, int &number)
{
    // A list "rpt" & panel with a selection wins; when it has none (-1), the plain "rpt" is tried.
    // For panel 2 that is "rpt2", then "rpt". A property that cannot be read leaves number as it
    // was.
    try {
        if (QWidget *list = ControlState::Find(form, QStringLiteral("rpt") + QString::number(panel))) {
            number = ListControls::Property(list, "ListIndex");
            if (number != -1)
                return;
        }
        if (QWidget *list = ControlState::Find(form, QStringLiteral("rpt")))
            number = ListControls::Property(list, "ListIndex");
    } catch (const VbError &) {
    }
}

// The text of the form's list of that name, as " - [text]"; empty without one.
QString ListPart(const QWidget *form, const QString &name)
{
    const QWidget *list = ControlState::Find(form, name);
    return list ? QStringLiteral(" - [") + list->property("Text").toString() + QLatin1Char(']') : QString();
}

} // namespace

bool CNotes::FindSpot(QWidget *objForm, Spot &spot) const
{
    QList<QWidget *> forms;
    int start = 0;
    QWidget *active = LibraryState::ActiveCategoryForm();
    GuardedSteps guard(QStringLiteral("Notes.Status"));
    const bool found = guard(1, [&] {
        if (m_dllForms) {
            forms = m_dllForms->Forms();
        } else {
            // The main program's collection is only useful with an active category form, since the
            // walk starts there. The DLL list starts at its first form instead, but the panel
            // below still needs the active form.
            if (!m_forms || !active)
                RaiseObjectNotSet();
            forms = m_forms->Forms();
            // When the active form is not in the collection, start stays past the end, the walks
            // visit nothing and both repeater numbers remain -1.
            start = int(forms.size());
            for (int i = int(forms.size()) - 1; i >= 0; --i)
                if (SameName(forms.at(i), active)) {
                    start = i;
                    break;
                }
        }
        spot.category = NotesMainWindow().CategoryIx();
        if (!active)
            RaiseObjectNotSet();
        QWidget *tabs = PanelTabs::Find(active);
        if (!tabs)
            ListControls::RaiseNoSuchMember("tabCategory");
        spot.panel = PanelTabs::ActiveTab(tabs);

        int i = start;
        // Goes forward until a form gives a selection or the calling form has been looked at. The
        // index i is shared, so the second walk goes on where the first stopped: with the category
        // form at item 2 and a detail form's list at item 0, primary becomes 2 and secondary 0.
        const auto walk = [&](int &number) {
            while (number == -1 && i < forms.size()) {
                QWidget *form = forms.at(i);
                TakeSelection(form, spot.panel, number);
                ++i;
                if (SameName(form, objForm))
                    break;
                // A selection on another tabbed form passed on the way does not count, so the
                // search goes on. The calling form has already left the loop above and keeps its
                // number.
                if (PanelTabs::Find(form) && !SameName(form, active))
                    number = -1;
            }
        };
        spot.primary = -1;
        walk(spot.primary);
        spot.secondary = -1;
        // When the category form itself calls, there is no second list, and secondary stays -1.
        if (!SameName(objForm, active))
            walk(spot.secondary);
        // An empty Tag gives Val 0, so a form without a number uses detail 0.
        spot.detail = int(Val(Control(objForm, QStringLiteral("picNotes")).property("Tag").toString()));
    });
    return found;
}

// A repeater that does not apply is matched as -1 rather than left out, so a note on the whole
// panel is not confused with one on item 0. StoreNote writes the same five values, which is what
// lets this condition find the row again.
QString CNotes::Criteria(const Spot &spot)
{
    return QStringLiteral(" WHERE [Category #] = %1 AND [Panel #] = %2 AND [Primary Repeater #] = %3 AND "
                          "[Detail #] = %4 AND [Secondary Repeater #] = %5")
        .arg(spot.category)
        .arg(spot.panel)
        .arg(spot.primary)
        .arg(spot.detail)
        .arg(spot.secondary);
}

// The note and currency name stored for the spot; none when there is no row.
std::optional<QStringList> CNotes::StoredNote(const Spot &spot)
{
    // A snapshot is enough here because the row is only read; Display opens a dynaset, since it
    // edits.
    auto rs = ClientDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [Notes]") + Criteria(spot),
                                             dbOpenSnapshot);
    std::optional<QStringList> note;
    if (!rs->Eof())
        note = QStringList{FieldText(rs->value(QStringLiteral("Notes"))),
                           FieldText(rs->value(QStringLiteral("Currency")))};
    rs->Close();
    return note;
}

bool CNotes::Status(QWidget *objForm)
{
    bool status = false;
    Spot spot;
    if (!FindSpot(objForm, spot))
        return false;
    GuardedSteps guard(QStringLiteral("Notes.Status"));
    guard(1, [&] { status = StoredNote(spot).has_value(); });
    return status;
}

QString CNotes::Text(QWidget *objForm)
{
    QString text;
    Spot spot;
    if (!FindSpot(objForm, spot))
        return text;
    GuardedSteps guard(QStringLiteral("Notes.Text"));
    guard(1, [&] {
        // The join gives the note, a tab and the currency name; the tab is there even when the
        // currency is empty.
        if (const std::optional<QStringList> note = StoredNote(spot))
            text = note->join(QLatin1Char('\t'));
    });
    return text;
}

void CNotes::Delete(QWidget *objForm)
{
    Spot spot;
    if (!FindSpot(objForm, spot))
        return;
    GuardedSteps guard(QStringLiteral("Notes.Delete"));
    guard(1, [&] { ClientDatabase().Execute(QStringLiteral("DELETE FROM [Notes]") + Criteria(spot)); });
    guard(2, [&] {
        // The later items move up one place once this one is gone, so their notes must follow,
        // whether or not this item had a note. After item 1 goes, the notes of items 2 and 3
        // become those of 1 and 2. The shift stays within the same primary item and detail number.
        if (spot.secondary >= 0)
            ClientDatabase().Execute(
                QStringLiteral("UPDATE [Notes] SET [Secondary Repeater #] = [Secondary Repeater #] - 1 WHERE "
                               "[Category #] = %1 AND [Panel #] = %2 AND [Primary Repeater #] = %3 AND "
                               "[Detail #] = %4 AND [Secondary Repeater #] > %5")
                    .arg(spot.category)
                    .arg(spot.panel)
                    .arg(spot.primary)
                    .arg(spot.detail)
                    .arg(spot.secondary));
        else if (spot.primary >= 0)
            ClientDatabase().Execute(
                QStringLiteral("UPDATE [Notes] SET [Primary Repeater #] = [Primary Repeater #] - 1 WHERE "
                               "[Category #] = %1 AND [Panel #] = %2 AND [Primary Repeater #] > %3")
                    .arg(spot.category)
                    .arg(spot.panel)
                    .arg(spot.primary));
    });
}

QString CNotes::Caption(QWidget *objForm, const Spot &spot) const
{
    QString place;
    if (QWidget *tabs = PanelTabs::Find(objForm)) {
        // Gives for example "Wages - [Item 1]", with the category's caption put in front at the
        // end.
        place = PanelTabs::TabCaption(tabs, spot.panel) +
                ListPart(objForm, QStringLiteral("rpt") + QString::number(spot.panel));
    } else {
        // The calling form itself: the active window may be another one (or
        // none) while a detail form is being activated.
        place = objForm->windowTitle().trimmed() + ListPart(objForm, QStringLiteral("rpt"));
    }
    // Tab captions write a plain ampersand as "&&", since a single one marks a shortcut key; the
    // caption is to show just one.
    place.replace(QLatin1String("&&"), QLatin1String("&"));
    return NotesMainWindow().CategoryCaption(spot.category) + QStringLiteral(", ") + place;
}

// The note the window holds written at its spot (removed when blank);
// whether a note is there. The store's error passes.
bool CNotes::StoreNote(Recordset &rs, const Spot &spot, const QString &caption, const frmNotes &dialog)
{
    const QString note = dialog.NoteText();
    const QString currency = dialog.txtCurrency->text();
    // Blanks alone count as empty, but a currency name without any note text is still kept.
    if ((note + currency).trimmed().isEmpty()) {
        if (!rs.Eof())
            rs.Delete();
        return false;
    }
    // The recordset was opened with Criteria, so Eof means the spot has no row yet. Only a new row
    // gets the five key values; an existing one keeps them and takes the new texts.
    if (rs.Eof()) {
        rs.AddNew();
        rs.setValue(QStringLiteral("Category #"), spot.category);
        rs.setValue(QStringLiteral("Panel #"), spot.panel);
        rs.setValue(QStringLiteral("Primary Repeater #"), spot.primary);
        rs.setValue(QStringLiteral("Detail #"), spot.detail);
        rs.setValue(QStringLiteral("Secondary Repeater #"), spot.secondary);
    } else {
        rs.Edit();
    }
    rs.setValue(QStringLiteral("Caption"), caption);
    rs.setValue(QStringLiteral("Notes"), note);
    rs.setValue(QStringLiteral("Currency"), currency.trimmed());
    rs.Update();
    return true;
}

bool CNotes::Display(QWidget *objForm, bool showCurrency)
{
    bool result = false;
    Spot spot;
    QString caption;
    std::shared_ptr<Recordset> rs;
    frmNotes dialog(objForm ? objForm->window() : Dialogs::ownerWindow());
    GuardedSteps guard(QStringLiteral("Notes.Display"));
    guard(1, [&] {
        // The currency button is hidden whatever the caller asked for in Brandel mode or when the
        // Foreign tab's state is 1.
        if (LibraryState::KivBrandel() || NotesMainWindow().CategoryTabState(ForeignCategory) == 1)
            showCurrency = false;
    });
    if (guard.Cancelled() || !FindSpot(objForm, spot))
        return result;
    guard(2, [&] {
        rs = ClientDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [Notes]") + Criteria(spot),
                                            dbOpenDynaset);
        if (!rs->Eof()) {
            // An existing note already makes the answer True, which holds if the dialog is closed
            // without storing; StoreNote replaces it otherwise.
            result = true;
            dialog.Load(StringUtilities::ShownLineEnds(FieldText(rs->value(QStringLiteral("Notes")))),
                        FieldText(rs->value(QStringLiteral("Currency"))));
        }
    });
    guard(3, [&] {
        // Made before the dialog opens, because the same text serves the window title and the
        // [Caption] column.
        caption = Caption(objForm, spot);
        dialog.setWindowTitle(QStringLiteral("Notes - ") + caption);
    });
    // OK stores the note before the window closes: a note that cannot be
    // stored (a full disk) keeps the window open with what was typed.
    dialog.SetStore([&] {
        if (!rs)
            return;
        GuardedSteps store(QStringLiteral("Notes.Display"));
        store(5, [&] {
            // Drops a half-made AddNew or Edit when storing fails, so that another OK in the still
            // open window can start afresh.
            const EventBoundary::OnFailure unchanged([&] {
                if (rs->EditMode() != dbEditNone)
                    rs->CancelUpdate();
            });
            result = StoreNote(*rs, spot, caption, dialog);
        });
    });
    guard(4, [&] {
        dialog.cmdCurrency->setVisible(showCurrency);
        dialog.exec();
    });
    // Closed only after the dialog has ended, as its OK writes through this recordset.
    if (rs)
        rs->Close();
    return result;
}
