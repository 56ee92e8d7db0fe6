#pragma once

#include "Categories/protocol/CategoryForm.h"
#include "Categories/protocol/CategoryFormDuties.h"
#include "Categories/protocol/ShellState.h"
#include "KivControls/YesNo.h"
#include "platform/ui/EntryGate.h"
#include "platform/ui/TabFolder.h"

#include <QLabel>
#include <QVBoxLayout>

// A category form with a few panels, each with a question label and yes/no
// control named after its base name ("" for a panel without a question).
class TestCategoryForm : public QWidget, public CategoryForm {
public:
    TestCategoryForm(const QString &name, const QStringList &questions)
    {
        setObjectName(name);
        setProperty("Tag", name.mid(3));
        auto *layout = new QVBoxLayout(this);
        tab = new TabFolder(this);
        layout->addWidget(tab);
        for (int i = 0; i < questions.size(); ++i) {
            tab->AddTab(QStringLiteral("Panel %1").arg(i));
            if (questions[i].isEmpty())
                continue;
            auto *label = new QLabel(tab->Page(i));
            label->setObjectName(QStringLiteral("lbl") + questions[i]);
            auto *question = new YesNo(tab->Page(i));
            question->setObjectName(QStringLiteral("opp") + questions[i]);
        }
        // Its boxes are judged by the entry gate, as a category form's are.
        EntryGate::JudgeEntriesIn(this);
    }

    QWidget *Widget() override { return this; }
    TabFolder *tabCategory() override { return tab; }
    QWidget *picNotes() override { return nullptr; }
    void Load() override
    {
        ++loads;
        CategoryFormDuties::OnLoad(*this);
    }
    void Activated() override { CategoryFormDuties::OnActivate(*this); }
    void UpdateData(bool refresh) override
    {
        updates.append(refresh);
        CategoryFormDuties::OnUpdateData(*this);
    }
    void TakeAnswers() override { UpdateData(false); }
    void Unload() override { CategoryFormDuties::OnUnload(*this); }
    // As the Personal form does: the names go to the data store.
    void SetName(const QString &first, const QString &last, const QString &ssn) override
    {
        if (CClientData *cd = Shell::gClientData()) {
            cd->SetTpName(first, last);
            cd->SetTpSSN(ssn);
        }
    }

    TabFolder *tab = nullptr;
    int loads = 0;
    QList<bool> updates;
};
