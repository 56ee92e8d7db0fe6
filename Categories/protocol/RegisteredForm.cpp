/*
 * Makes a category's form on demand, keeps it hidden while it loads, and deletes it through its
 * widget. The raw form pointer and the guarded widget pointer together decide whether a form is
 * loaded, so a widget deleted elsewhere counts as not loaded.
 */
#include "Categories/protocol/RegisteredForm.h"

#include "Categories/protocol/CategoryForm.h"
#include "Categories/protocol/CategoryRules.h"
#include "platform/ui/EventBoundary.h"

RegisteredForm::RegisteredForm(QString formId, std::shared_ptr<CategoryRules> rules, FormFactory factory)
    : m_formId(std::move(formId)), m_rules(rules ? std::move(rules) : std::make_shared<CategoryRules>()),
      m_factory(std::move(factory))
{
}

RegisteredForm::~RegisteredForm()
{
    if (IsLoaded())
        delete m_form->Widget();
}

bool RegisteredForm::IsLoaded() const { return m_form && m_formWidget; }

CategoryForm *RegisteredForm::Loaded() const { return IsLoaded() ? m_form : nullptr; }

CategoryForm *RegisteredForm::Load()
{
    if (IsLoaded())
        return m_form;
    if (!m_factory)
        return nullptr;
    m_form = m_factory();
    if (!m_form)
        return nullptr;
    QWidget *widget = m_form->Widget();
    m_formWidget = widget;
    widget->hide();
    if (widget->objectName().isEmpty())
        widget->setObjectName(m_formId);
    // Set up before the form's Load so that it covers a failure there: the half-loaded form is
    // discarded without its unload running.
    const EventBoundary::OnFailure unmade([this] { Discard(); });
    m_form->Load();
    return m_form;
}

void RegisteredForm::Unload()
{
    if (!IsLoaded())
        return;
    CategoryForm *form = m_form;
    // Cleared before the form's own unload runs, so a nested Unload or Discard finds nothing
    // loaded and cannot delete the widget twice.
    m_form = nullptr;
    form->Unload();
    delete form->Widget();
    m_formWidget.clear();
}

void RegisteredForm::Discard()
{
    if (!IsLoaded())
        return;
    CategoryForm *form = m_form;
    m_form = nullptr;
    delete form->Widget();
    m_formWidget.clear();
}
