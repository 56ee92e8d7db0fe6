/*
 * Gives tests a bare widget to fill with named, tagged controls and pass on as an IFormControls.
 * Each control is a child of the form, which therefore owns and deletes it, and AddTabs and
 * AddNotes go through Add, so their controls are listed too.
 */
#pragma once

#include "PLGlobal/clientdata/FormControls.h"
#include "platform/ui/TabFolder.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>

// A form that lists its controls in the order it made them.
class TestForm : public QWidget, public IFormControls {
public:
    explicit TestForm(const QString &name) { setObjectName(name); }

    template <typename T>
    T *Add(const QString &name, const QString &tag)
    {
        auto *control = new T(this);
        control->setObjectName(name);
        control->setProperty("Tag", tag);
        m_controls.append(control);
        return control;
    }
    QList<QWidget *> Controls() const override
    {
        QList<QWidget *> controls;
        // A control deleted since it was added has left a null QPointer and is skipped, so no
        // dangling pointer is handed out.
        for (const QPointer<QWidget> &control : m_controls)
            if (control)
                controls.append(control);
        return controls;
    }

    // The panel tabs, with panels 0 to count - 1.
    TabFolder *AddTabs(int count)
    {
        auto *tabs = Add<TabFolder>(QStringLiteral("tabCategory"), QString());
        for (int i = 0; i < count; ++i)
            tabs->AddTab(QStringLiteral("Panel %1").arg(i));
        tabs->SetActiveTab(0);
        return tabs;
    }
    // The notes button, hidden (no note).
    QLabel *AddNotes()
    {
        auto *notes = Add<QLabel>(QStringLiteral("picNotes"), QString());
        // An explicit hide keeps the label hidden when the form itself is shown later.
        notes->hide();
        return notes;
    }

private:
    QList<QPointer<QWidget>> m_controls;
};
