#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class CategoryForm;
class CategoryRules;

// A category as the shell registers it: its form id, its data rules and the
// means of making its form. The form is made on first use (Load) and
// deleted by Unload; the rules live as long as the registration.
class RegisteredForm {
public:
    using FormFactory = std::function<CategoryForm *()>;

    RegisteredForm(QString formId, std::shared_ptr<CategoryRules> rules, FormFactory factory);
    ~RegisteredForm();
    RegisteredForm(const RegisteredForm &) = delete;
    RegisteredForm &operator=(const RegisteredForm &) = delete;

    const QString &FormID() const { return m_formId; }
    // Never null: a category without rules has rules that do nothing.
    CategoryRules &Rules() const { return *m_rules; }
    // False while the category has no form yet (the shell shows an empty page).
    bool HasForm() const { return bool(m_factory); }

    bool IsLoaded() const;
    // The loaded form; null while not loaded.
    CategoryForm *Loaded() const;
    // The form, made and loaded (hidden) when it is not yet; null when the
    // category has no form. A load that fails (a full disk) leaves no form.
    CategoryForm *Load();
    // Runs the form's unload and deletes it; nothing when not loaded.
    void Unload();
    // Deletes the form without its unload, so that nothing it holds is
    // stored: a form whose answers were taken already, or given up with
    // the file; nothing when not loaded.
    void Discard();

private:
    QString m_formId;
    std::shared_ptr<CategoryRules> m_rules;
    FormFactory m_factory;
    CategoryForm *m_form = nullptr;
    QPointer<QObject> m_formWidget; // tells when the widget went away
};
