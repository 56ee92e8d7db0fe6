// Every "Add Another" button of the program, pressed as a client presses it:
// the next keys go into the new item, not to the button.

#include "Categories/catalogue/FormCatalogue.h"
#include "Categories/formkit/DeclaredCategoryForm.h"
#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DetailForms.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "tests/Categories/catalogue/CatalogueFormsFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class AddAnotherTest : public CatalogueFormsFixture {
protected:
    static void Pump()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // Presses the list's Add Another on `form` (a pick list it opens answered
    // with its first entry); empty when the focus went into the new item,
    // else what went wrong.
    static QString PressAdd(QWidget &form, const FormKit::ListSpec &list)
    {
        auto *add = form.findChild<PicCommand *>(list.add.name);
        if (!add)
            return QStringLiteral("is missing");
        if (!add->isVisible() || !add->isEnabled())
            return {}; // not offered here (a panel that other answers open)
        PressAddAnother(*add);
        const QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("leaves the focus nowhere");
        if (focus == add || qobject_cast<const QAbstractButton *>(focus) || qobject_cast<const PicCommand *>(focus) ||
            !form.isAncestorOf(focus) || !focus->isVisible() || !focus->isEnabled())
            return QStringLiteral("leaves the focus on %1 %2").arg(QLatin1String(focus->metaObject()->className()),
                                                                     focus->objectName());
        return {};
    }

    static bool HasAdd(const FormKit::FormSpec &spec)
    {
        for (const FormKit::ListSpec &list : spec.lists)
            if (!list.add.name.isEmpty())
                return true;
        return false;
    }

    // The category form's lists, each on its panel put in use.
    QStringList CategoryFaults(const FormKit::FormSpec &spec, QStringList &pressed)
    {
        auto *form = Open<FormKit::DeclaredCategoryForm>(spec.category, {1200, 900});
        if (!form)
            return {QStringLiteral("no form is supplied")};
        QStringList faults;
        for (const FormKit::ListSpec &list : spec.lists) {
            if (list.add.name.isEmpty())
                continue;
            if (const FormKit::PanelSpec *panel = spec.Panel(list.panel); panel && !panel->gate.isEmpty())
                if (auto *gate = form->ControlAs<YesNo>(panel->gate); gate && gate->Value() != KivControls::Yes) {
                    form->ShowPanel(0); // the panel's question
                    Pump();
                    if (!gate->isVisible())
                        continue; // asked only after other answers
                    EngineTest::Answer(gate, true);
                }
            form->ShowPanel(list.panel);
            Pump();
            if (const QString fault = PressAdd(*form, list); !fault.isEmpty())
                faults << list.add.name + QLatin1Char(' ') + fault;
            else if (form->findChild<PicCommand *>(list.add.name)->isVisible())
                pressed << list.add.name;
        }
        registrations[spec.category]->Unload();
        return faults;
    }

    // The detail form as its button shows it, its lists' buttons pressed.
    static QStringList DetailFaults(const FormKit::FormSpec &spec, QStringList &pressed)
    {
        QStringList faults;
        const bool supplied = WhileShown(spec.name, [&](FormKit::DeclaredDetailForm &form) {
            for (const FormKit::ListSpec &list : spec.lists) {
                if (list.add.name.isEmpty())
                    continue;
                if (const QString fault = PressAdd(form, list); !fault.isEmpty())
                    faults << list.add.name + QLatin1Char(' ') + fault;
                else
                    pressed << list.add.name;
            }
            (form.CancelButton() ? form.CancelButton() : form.OkButton())->click();
        });
        return supplied ? faults : QStringList{QStringLiteral("no form is supplied")};
    }
};

TEST_F(AddAnotherTest, EveryAddAnotherButtonLeavesTheFocusInTheNewItem)
{
    QStringList pressed;
    for (const FormKit::FormSpec *spec : FormCatalogue::AllForms()) {
        if (!HasAdd(*spec))
            continue;
        SCOPED_TRACE(spec->name.toStdString());
        const QStringList faults = spec->category >= 0 ? CategoryFaults(*spec, pressed) : DetailFaults(*spec, pressed);
        EXPECT_TRUE(faults.isEmpty()) << spec->name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    }
    // The walk reaches the buttons of the category forms and the detail forms alike.
    EXPECT_TRUE(pressed.contains(QStringLiteral("cmdMoveAdd")) && pressed.contains(QStringLiteral("cmdAdd")))
        << pressed.join(QLatin1Char(' ')).toStdString();
}

} // namespace
