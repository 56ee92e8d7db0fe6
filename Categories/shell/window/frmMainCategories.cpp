// The main window's category tabs: the category rows of [Panel Status],
// changing the current category, hosting the category forms, the focus and
// completion timers.

#include "Categories/shell/window/frmMain.h"

#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/CategoryForm.h"
#include "Categories/protocol/CategoryFormDuties.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/TabPictures.h"
#include "Categories/shell/startup/PLQMain.h"
#include "Categories/shell/window/LibraryCalls.h"
#include "Categories/shell/window/frmMainActions.h"
#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/dao/DaoEnums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/EntryGate.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/TabFolder.h"

#include <QApplication>
#include <QLayout>

#include <algorithm>

namespace {

bool IsYes(const Variant &answer)
{
    return !answer.isNull() && !answer.isEmpty() && answer.toString().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
}

// The control that takes the focus when a category form is shown: the one
// it last had (or its panel declares), else the first control of its shown
// panel.
QWidget *FocusOnShowing(CategoryForm &form)
{
    QWidget *widget = form.Widget();
    QWidget *last = form.RealActiveControl;
    if (last && last != widget && widget->isAncestorOf(last) && last->isVisible() && last->isEnabled())
        return last;
    TabFolder *tab = form.tabCategory();
    QWidget *page = tab && tab->ActiveTab() >= 0 ? tab->Page(tab->ActiveTab()) : widget;
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            return w;
    return nullptr;
}

} // namespace

// A category's tab may be used: its answer is Yes, States only for the
// accountant's own system and Foreign never there.
static bool CategoryAllowed(int category, bool kivBrandel)
{
    if (category == CategoryCatalog::States)
        return kivBrandel;
    if (category == CategoryCatalog::Foreign)
        return !kivBrandel;
    return true;
}

// A category row of [Panel Status] puts its tab in use.
static bool CategoryInUse(const Recordset &row, int category, bool kivBrandel)
{
    return IsYes(row.value(QStringLiteral("Answer"))) && CategoryAllowed(category, kivBrandel);
}

void frmMain::LoadCategoryStatus()
{
    m_loading = true;
    setEnabled(false);
    Category &categories = Shell::gCategories();
    const int tabs = m_tabfolvane->TabCount();
    const bool kivBrandel = cd->KivBrandel;
    int shown = -1;
    std::shared_ptr<Recordset> rs = cd->CurrentDatabase().OpenRecordset(
        QStringLiteral("SELECT * FROM [Panel Status] ORDER BY [Category #], [Panel #]"), dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const int category = rs->value(QStringLiteral("Category #")).toLong();
        const int panel = rs->value(QStringLiteral("Panel #")).toLong();
        // Rows of categories the organizer has no tab for are skipped.
        if (category < 0 || category >= tabs || category >= categories.Count() || panel < -1 ||
            panel > Category::MaxPanelCount)
            continue;
        categories.LoadParameters(*rs);
        if (panel >= 0)
            continue;
        const Variant caption = rs->value(QStringLiteral("List Caption"));
        if (!caption.isNull() && !caption.isEmpty())
            categories.SetCaption(category, caption.toString());
        const bool enabled = CategoryInUse(*rs, category, kivBrandel);
        m_tabfolvane->SetTabState(category, enabled ? 0 : 1);
        m_act->Categories[category]->setEnabled(enabled);
        QCoreApplication::processEvents();
        const bool active = categories.PanelActive(category, -1);
        SetTabPicture(m_tabfolvane, category, active);
        if (active && shown < 0 && CategoryAllowed(category, kivBrandel))
            shown = category;
    }
    rs->Close();
    setEnabled(true);
    m_loading = false;
    if (shown < 0)
        shown = CategoryCatalog::Personal;
    m_previousTab = -1;
    SetActiveCategory(shown);
    if (RegisteredForm *form = categories.Form(shown); form && form->IsLoaded())
        Shell::gLoadedForms().AddForm(form, form->FormID());
    m_previousTab = m_tabfolvane->ActiveTab();
}

void frmMain::ShowCategoriesInUse()
{
    const int tabs = m_tabfolvane->TabCount();
    std::shared_ptr<Recordset> rs = cd->CurrentDatabase().OpenRecordset(
        QStringLiteral("SELECT * FROM [Panel Status] WHERE [Panel #] = -1 ORDER BY [Category #]"), dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const int category = rs->value(QStringLiteral("Category #")).toLong();
        if (category >= 0 && category < tabs)
            m_tabfolvane->SetTabState(category, CategoryInUse(*rs, category, cd->KivBrandel) ? 0 : 1);
    }
    rs->Close();
}

void frmMain::SaveCategoryStatus()
{
    std::shared_ptr<Recordset> rs = cd->CurrentDatabase().OpenRecordset(
        QStringLiteral("SELECT * FROM [Panel Status] WHERE [Panel #] < 0 ORDER BY [Category #]"), dbOpenDynaset);
    const int tabs = m_tabfolvane->TabCount();
    for (; !rs->Eof(); rs->MoveNext()) {
        const int category = rs->value(QStringLiteral("Category #")).toLong();
        if (category < 0 || category >= tabs || category >= Shell::gCategories().Count())
            continue;
        rs->Edit();
        Shell::gCategories().SaveParameters(*rs);
        rs->setValue(QStringLiteral("Active"), Variant(category == m_tabfolvane->ActiveTab()));
        rs->Update();
    }
    rs->Close();
}

CategoryForm *frmMain::CurrentCategoryForm() const
{
    Category &categories = Shell::gCategories();
    if (m_categoryIx < 0 || m_categoryIx >= categories.Count())
        return nullptr;
    RegisteredForm *form = categories.Form(m_categoryIx);
    return form ? form->Loaded() : nullptr;
}

void frmMain::OnTabActivate(int *target)
{
    if (m_loading || *target < 0)
        return;
    Category &categories = Shell::gCategories();
    const int active = m_tabfolvane->ActiveTab();
    if (active >= 0 && active < categories.Count()) {
        RegisteredForm *leaving = categories.Form(active);
        if (CategoryForm *form = leaving ? leaving->Loaded() : nullptr) {
            if (!EntryGate::MayLeave(this)) {
                *target = -1;
                return;
            }
            // A store that fails (a full disk) keeps the category.
            CategoryFormDuties::TakeLeavingAnswers(*form);
        }
    }
    const int index = *target;
    if (cd && cd->MarriedStatusChangePending()) {
        SetStatus(QStringLiteral("Updating personal information change."));
        // Their spouse-related controls depend on the married status; oldest
        // first, each one's answers stored before any goes.
        Category &loaded = Shell::gLoadedForms();
        QList<std::pair<int, RegisteredForm *>> others;
        for (int i = 0; i < loaded.Count(); ++i)
            if (loaded.FormID(i).compare(CategoryCatalog::FormId(CategoryCatalog::Personal), Qt::CaseInsensitive) != 0)
                others.append({loaded.Age(i), loaded.Form(i)});
        std::sort(others.begin(), others.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        for (const auto &other : others)
            if (CategoryForm *form = other.second ? other.second->Loaded() : nullptr)
                form->TakeAnswers();
        cd->MarriedStatusChanged();
        for (const auto &other : others)
            DiscardCategory(other.second);
    }
    m_tabfolvane->SetHelpContextID(CategoryCatalog::HelpContext(index));
    m_tabfolvane->SetTab(index);
    Utility::BusyCursor(1);
    // A category whose form cannot be loaded (its first records not stored
    // on a full disk) is not shown: the one left stays current.
    const int shownBefore = m_categoryIx;
    const EventBoundary::OnFailure kept([this, active, shownBefore] {
        m_categoryIx = shownBefore;
        m_tabfolvane->SetTab(active);
        if (active >= 0)
            m_tabfolvane->SetHelpContextID(CategoryCatalog::HelpContext(active));
        SetStatus(QString());
    });
    const QString caption = m_tabfolvane->TabCaption(index);
    SetStatus(QStringLiteral("Loading ") + caption + QStringLiteral(" category."));
    m_categoryIx = index;
    SetGraphState(false);
    SetStatus(QStringLiteral("Loading ") + caption + QStringLiteral(" category.."));
    ShowCategoryForm(index, false);
    SetStatus(QStringLiteral("Loading ") + caption + QStringLiteral(" category..."));
    if (m_previousTab >= 0 && active != index) {
        if (active >= 0 && active < categories.Count()) {
            RegisteredForm *leaving = categories.Form(active);
            if (CategoryForm *form = leaving ? leaving->Loaded() : nullptr)
                form->Widget()->hide();
        }
        m_tabfolvane->update();
        m_previousTab = active;
    }
    SetTabPicture(m_tabfolvane, index, true);
}

void frmMain::OnTabPageShown(int index)
{
    if (m_loading)
        return;
    if (m_previousTab >= 0 && m_previousTab != index)
        SetTabPictureInactive(m_tabfolvane, m_previousTab);
    ShowCategoryForm(index, true);
    // The status line's repaint paints the whole window's dirty area, the
    // shown form with it; the updates Qt has queued for the widgets just
    // shown are merged into that paint, else they paint the form again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    SetStatus(QString());
    Utility::BusyCursor(0);
}

void frmMain::SetActiveCategory(int index)
{
    if (index < 0 || index >= m_tabfolvane->TabCount())
        return;
    m_tabfolvane->RequestActiveTab(index);
}

void frmMain::ShowCategoryForm(int index, bool show)
{
    RegisteredForm *registration = Shell::gCategories().Form(index);
    if (!registration || !registration->HasForm()) {
        LibraryCalls::NotifyActiveCategoryForm(nullptr, index);
        return;
    }
    if (!registration->IsLoaded()) {
        while (PLQMain::LowMemory()) {
            RegisteredForm *oldest = Shell::gLoadedForms().OldestForm();
            if (!oldest || oldest == registration)
                break;
            UnloadCategory(oldest);
        }
    }
    const bool wasLoaded = registration->IsLoaded();
    CategoryForm *form = registration->Load();
    if (!form)
        return;
    QWidget *widget = form->Widget();
    if (!wasLoaded)
        LibraryCalls::FormLoaded(widget);
    QWidget *page = m_tabfolvane->Page(index);
    if (widget->parentWidget() != page) {
        widget->setParent(page);
        page->layout()->addWidget(widget);
    }
    LibraryCalls::NotifyActiveCategoryForm(widget, index);
    if (show) {
        widget->show();
        // Chosen before the form's own focus replaces the control it kept.
        QWidget *focus = FocusOnShowing(*form);
        widget->setFocus();
        form->Activated();
        if (focus)
            focus->setFocus();
        // A form made anew: the client goes on where the form was left.
        if (const auto kept = m_focusPlaces.constFind(registration->FormID()); kept != m_focusPlaces.cend()) {
            const FocusPlace place = kept.value();
            m_focusPlaces.erase(kept);
            place.Enter(widget);
        }
    }
}

void frmMain::UnloadCategory(RegisteredForm *form)
{
    if (!form)
        return;
    // What it holds is stored before any of it goes, as its unload would
    // store it: a store that fails (a full disk) leaves it loaded as it was.
    if (CategoryForm *loaded = form->Loaded())
        loaded->TakeAnswers();
    DiscardCategory(form);
}

void frmMain::DiscardCategory(RegisteredForm *form)
{
    if (!form)
        return;
    LibraryCalls::ForgetCompletionCache();
    if (CategoryForm *loaded = form->Loaded()) {
        QWidget *widget = loaded->Widget();
        if (const FocusPlace place = FocusPlace::Of(widget, loaded->RealActiveControl);
            !place.IsEmpty() && !m_focusPlaces.contains(form->FormID()))
            m_focusPlaces.insert(form->FormID(), place);
        LibraryCalls::FormUnloaded(widget);
        widget->hide();
        if (QWidget *page = widget->parentWidget())
            page->layout()->removeWidget(widget);
        widget->setParent(nullptr);
    }
    form->Discard();
    if (Shell::gLoadedForms().FormAvailable(form->FormID()))
        Shell::gLoadedForms().RemoveForm(form->FormID());
}

void frmMain::UnloadAllCategories(bool store)
{
    const auto unload = [this, store](RegisteredForm *form) { store ? UnloadCategory(form) : DiscardCategory(form); };
    while (RegisteredForm *oldest = Shell::gLoadedForms().OldestForm())
        unload(oldest);
    // Forms loaded but never activated.
    for (RegisteredForm *form : Shell::gCategories().Forms())
        if (form && form->IsLoaded())
            unload(form);
}

bool frmMain::IsOtherFormActive() const
{
    if (m_categoryIx < 0)
        return false;
    const QWidget *active = QApplication::activeWindow();
    return active && active != this;
}

QWidget *frmMain::ActiveForm() const
{
    if (QWidget *library = LibraryCalls::LibraryActiveForm())
        return library;
    QWidget *active = QApplication::activeModalWidget();
    if (!active)
        active = QApplication::activeWindow();
    if (active && active != this)
        return active;
    CategoryForm *form = CurrentCategoryForm();
    return form ? form->Widget() : const_cast<frmMain *>(this);
}

QString frmMain::CategoryCaption(int categoryIx) const { return m_tabfolvane->TabCaption(categoryIx); }

int frmMain::CategoryTabState(int categoryIx) const { return m_tabfolvane->TabState(categoryIx); }

void frmMain::OnFocusTimer()
{
    if (IsOtherFormActive())
        return;
    KeepActiveControl(CurrentCategoryForm(), QApplication::focusWidget());
}

// The form's control that has the focus is the one the focus goes back to.
void frmMain::KeepActiveControl(CategoryForm *form, QWidget *control)
{
    if (!form || !control || form->RealActiveControl == control || !form->Widget()->isAncestorOf(control) ||
        !(control->focusPolicy() & Qt::TabFocus))
        return;
    form->RealActiveControl = control;
}

void frmMain::OnCompletionTimer()
{
    QWidget *active = ActiveForm();
    if (!active || !active->isEnabled())
        return;
    // Any active form is rated (a detail form's completion picture and list
    // marks follow); the category part is the current category form's.
    const int completion = LibraryCalls::GetPanelCompletion(active);
    CategoryForm *form = CurrentCategoryForm();
    if (form && form->Widget() == active)
        RatePanel(*form, completion);
    CompletionPercent(-1);
}

void frmMain::RatePanelOnScreen()
{
    CategoryForm *form = CurrentCategoryForm();
    if (!form || !form->Widget()->isEnabled())
        return;
    RatePanel(*form, LibraryCalls::GetPanelCompletion(form->Widget()));
    CompletionPercent(-1);
}

// The panel's completion and its category's, from the panels in use.
void frmMain::RatePanel(CategoryForm &form, int completion)
{
    if (m_categoryIx < 0)
        return;
    TabFolder *tab = form.tabCategory();
    Category &categories = Shell::gCategories();
    if (completion >= 0 && tab->ActiveTab() >= 0)
        categories.SetPanelCompletion(&form, tab->ActiveTab(), completion);
    bool allBlank = true;
    bool allComplete = true;
    for (int panel = 0; panel < tab->TabCount() && panel <= Category::MaxPanelCount; ++panel) {
        if (tab->TabState(panel) != 0)
            continue;
        const int c = categories.GetPanelCompletion(m_categoryIx, panel);
        allBlank = allBlank && c == 0;
        allComplete = allComplete && c == 2;
        if (!allBlank && !allComplete)
            break;
    }
    categories.SetPanelCompletion(nullptr, m_categoryIx, allBlank ? 0 : allComplete ? 2 : 1);
}

// The entry the gate keeps refused takes the focus back (one that has it,
// a grid's refused cell open in its edit, keeps it as it is), else the
// form's active control, as the focus comes back with the window: a box
// finds its caret and selection as they were after a message.
void frmMain::OnActivate()
{
    if (QWidget *refused = EntryGate::RefusedEntry(this)) {
        if (QWidget *focus = focusWidget(); focus != refused && !refused->isAncestorOf(focus))
            refused->setFocus();
        return;
    }
    CategoryForm *form = CurrentCategoryForm();
    if (!form || IsOtherFormActive())
        return;
    // A control the form gave the focus while another window was in front
    // (its code after a question answered) keeps it.
    KeepActiveControl(form, focusWidget());
    if (form->RealActiveControl)
        form->RealActiveControl->setFocus(Qt::ActiveWindowFocusReason);
    else
        form->tabCategory()->setFocus(Qt::ActiveWindowFocusReason);
}
