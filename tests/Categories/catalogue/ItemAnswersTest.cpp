// Every list of the program whose items carry answers of their own (kept per
// item in [RptInfo]), driven as a client drives it: an item named and
// answered, Add Another, the first item picked again. Its answers are on
// screen and in the file; one changed then, the form left by its save, and
// the item's answers are on paper under its name, the same pages printed
// after File > Save and at the firm from the returned data image.

#include "Categories/catalogue/FormCatalogue.h"
#include "Categories/formkit/DeclaredCategoryForm.h"
#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/formkit/RepeatedList.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "tests/Categories/catalogue/CatalogueFormsFixture.h"
#include "tests/support/PrintedPages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace FormKit;

// A list and what its items keep of their own: questions and detail buttons.
struct ItemList {
    const FormSpec *form = nullptr;
    const ListSpec *list = nullptr;
    QList<const ControlSpec *> questions, details;

    QString Name() const { return form->name + QLatin1Char('.') + list->list; }
};

// Every declared list with an Add Another whose items keep answers of their own.
QList<ItemList> ListsWithItemAnswers()
{
    QList<ItemList> lists;
    for (const FormSpec *form : FormCatalogue::AllForms())
        for (const ListSpec &list : form->lists) {
            ItemList item{form, &list, {}, {}};
            for (const PanelSpec &panel : form->panels)
                for (const ControlSpec &control : panel.controls) {
                    if (control.ItemPanel() != list.panel || control.hidden)
                        continue;
                    if (control.kind == Kind::YesNo)
                        item.questions << &control;
                    // A detail form of its own (a sheet keeps rows, not answers).
                    const bool form = std::any_of(FormCatalogue::AllForms().begin(), FormCatalogue::AllForms().end(),
                                                  [&](const FormSpec *f) { return f->name == control.opens; });
                    if (control.kind == Kind::Detail && form)
                        item.details << &control;
                }
            // A detail's status is an item's answer where no question is.
            if (!item.questions.isEmpty())
                item.details.clear();
            if (!list.add.name.isEmpty() && !(item.questions.isEmpty() && item.details.isEmpty()))
                lists << item;
        }
    return lists;
}

// One list's walk: the answers its first item was given, by question.
struct Walk {
    ItemList list;
    QString formTag;
    QList<std::pair<const ControlSpec *, bool>> answers; // question, Yes
    QList<std::pair<const ControlSpec *, int>> statuses; // detail button, its status
    QString item;                                        // the first item's name, as the list shows it
};

class ItemAnswersTest : public CatalogueFormsFixture {
protected:
    static void Pump()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // Answers the item's questions shown, the first Yes, the next No, and so
    // on, as clicks; what each shows afterwards is the item's answer.
    static void AnswerItem(QWidget &form, Walk &walk, const QString &name)
    {
        // Named where a box names it, as a client names an item first.
        const ControlSpec *named = walk.list.form->Control(walk.list.list->nameBox);
        if (auto *box = form.findChild<QLineEdit *>(walk.list.list->nameBox);
            box && box->isVisible() && named && named->kind == Kind::Text) {
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClicks(box, name);
            Pump();
        }
        bool yes = true;
        for (const ControlSpec *question : walk.list.questions) {
            auto *box = form.findChild<YesNo *>(question->name);
            if (!box || !box->isVisible() || !box->isEnabled())
                continue;
            EngineTest::Answer(box, yes);
            Pump();
            yes = !yes;
        }
        for (const ControlSpec *button : walk.list.details)
            FillDetail(form, *button);
        ReadAnswers(form, walk);
    }

    // A detail button of the item pressed, its form's first question shown
    // answered Yes and the form closed with OK (a form without one left as
    // it opened, with Cancel).
    static void FillDetail(QWidget &form, const ControlSpec &button)
    {
        auto *press = form.findChild<PicCommand *>(button.name);
        if (!press || !press->isVisible() || !press->isEnabled())
            return;
        QTimer::singleShot(0, [] {
            auto *detail = qobject_cast<DeclaredDetailForm *>(QApplication::activeModalWidget());
            if (!detail) {
                if (auto *other = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    other->reject();
                return;
            }
            for (YesNo *question : detail->findChildren<YesNo *>())
                if (question->isVisible() && question->isEnabled()) {
                    EngineTest::Answer(question, true);
                    Pump();
                    detail->OkButton()->click();
                    return;
                }
            (detail->CancelButton() ? detail->CancelButton() : detail->OkButton())->click();
        });
        press->setFocus(Qt::TabFocusReason);
        QTest::keyClick(press->focusProxy() ? press->focusProxy() : press, Qt::Key_Space);
        Pump();
    }

    static void ReadAnswers(QWidget &form, Walk &walk)
    {
        walk.statuses.clear();
        for (const ControlSpec *button : walk.list.details)
            if (auto *press = form.findChild<PicCommand *>(button->name); press && press->DetailStatus() != KivControls::Blank)
                walk.statuses.append({button, int(press->DetailStatus())});
        walk.answers.clear();
        for (const ControlSpec *question : walk.list.questions)
            if (auto *box = form.findChild<YesNo *>(question->name); box && box->Value() != KivControls::Neither)
                walk.answers.append({question, box->Value() == KivControls::Yes});
    }

    // The item's first answer changed once it is back: left by its form's
    // save (the category left, the form closed), that is what the file keeps.
    static void ChangeFirstAnswer(QWidget &form, Walk &walk)
    {
        if (walk.answers.isEmpty())
            return;
        const auto [question, yes] = walk.answers.first();
        EngineTest::Answer(form.findChild<YesNo *>(question->name), !yes);
        Pump();
        ReadAnswers(form, walk);
    }

    // Presses Add Another as a client does (a pick list it opens answered
    // with its first entry), then picks the first item again from the list.
    static void AddAnotherAndBack(QWidget &form, const ListSpec &list)
    {
        auto *add = form.findChild<PicCommand *>(list.add.name);
        ASSERT_TRUE(add && add->isVisible() && add->isEnabled()) << list.add.name.toStdString();
        PressAddAnother(*add);
        auto *combo = form.findChild<ChkCombo *>(list.list);
        ASSERT_TRUE(combo && combo->ListCount() >= 2 && combo->ListIndex() >= 1) << list.list.toStdString();
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(combo, Qt::Key_Home);
        Pump();
        ASSERT_EQ(combo->ListIndex(), 0);
    }

    // The first item's name as its list shows it.
    static QString ItemName(QWidget &form, const ListSpec &list)
    {
        auto *combo = form.findChild<ChkCombo *>(list.list);
        return combo ? combo->List(0) : QString();
    }

    // The answers on screen and in [RptInfo]; empty when all hold.
    QStringList Faults(QWidget &form, const Walk &walk)
    {
        QStringList faults;
        if (walk.answers.isEmpty() && !walk.list.questions.isEmpty())
            faults << QStringLiteral("no question could be answered");
        for (const auto &[button, status] : walk.statuses) {
            auto *press = form.findChild<PicCommand *>(button->name);
            if (!press || int(press->DetailStatus()) != status)
                faults << QStringLiteral("%1 shows status %2, was %3")
                              .arg(button->name)
                              .arg(press ? int(press->DetailStatus()) : -1)
                              .arg(status);
            const QStringList stored = Stored(walk, "Value", *button);
            if (stored != QStringList{QString::number(status)})
                faults << QStringLiteral("%1 keeps status '%2' in the file, was %3")
                              .arg(button->name, stored.join(QLatin1Char('|')))
                              .arg(status);
        }
        for (const auto &[question, yes] : walk.answers) {
            const QString expected = yes ? question->yesNo.yes : question->yesNo.no;
            auto *box = form.findChild<YesNo *>(question->name);
            if (!box || FieldText(box->Text()) != expected)
                faults << QStringLiteral("%1 shows '%2', answered '%3'")
                              .arg(question->name, box ? FieldText(box->Text()) : QString(), expected);
            const QStringList stored = Stored(walk, "YesNo", *question);
            if (stored != QStringList{expected})
                faults << QStringLiteral("%1 keeps '%2' in the file, answered '%3'")
                              .arg(question->name, stored.join(QLatin1Char('|')), expected);
        }
        return faults;
    }

    // What [RptInfo] keeps of the first item's control in `column`.
    QStringList Stored(const Walk &walk, const char *column, const ControlSpec &control)
    {
        QStringList rows;
        auto rs = Db().OpenRecordset(QStringLiteral("SELECT [%1] FROM [RptInfo] WHERE [Form Name] = ? AND [Panel #] = ? AND "
                                                    "[RptIndex] = 0 AND [Control Name] = ?")
                                         .arg(QLatin1String(column)),
                                     dbOpenSnapshot,
                                     {Variant(walk.formTag), Variant(walk.list.list->panel), Variant(control.name)});
        for (; !rs->Eof(); rs->MoveNext())
            rows << FieldText(rs->value(0));
        rs->Close();
        return rows;
    }

    QStringList CategoryWalk(Walk &walk, const QString &name)
    {
        const FormSpec &spec = *walk.list.form;
        auto *form = Open<DeclaredCategoryForm>(spec.category, {1200, 900});
        if (!form)
            return {QStringLiteral("no form is supplied")};
        walk.formTag = StoredControls::FormTag(form);
        if (const PanelSpec *panel = spec.Panel(walk.list.list->panel); panel && !panel->gate.isEmpty())
            if (auto *gate = form->ControlAs<YesNo>(panel->gate); gate && gate->Value() != KivControls::Yes) {
                form->ShowPanel(0);
                Pump();
                if (gate->isVisible())
                    EngineTest::Answer(gate, true);
            }
        form->ShowPanel(walk.list.list->panel);
        Pump();
        AnswerItem(*form, walk, name);
        AddAnotherAndBack(*form, *walk.list.list);
        walk.item = ItemName(*form, *walk.list.list);
        QStringList faults = Faults(*form, walk);
        ChangeFirstAnswer(*form, walk);
        registrations[spec.category]->Unload();
        return faults;
    }

    QStringList DetailWalk(Walk &walk, const QString &name)
    {
        QStringList faults;
        const bool supplied = WhileShown(walk.list.form->name, [&](DeclaredDetailForm &form) {
            walk.formTag = StoredControls::FormTag(&form);
            AnswerItem(form, walk, name);
            AddAnotherAndBack(form, *walk.list.list);
            walk.item = ItemName(form, *walk.list.list);
            faults = Faults(form, walk);
            ChangeFirstAnswer(form, walk);
            form.OkButton()->click();
        });
        return supplied ? faults : QStringList{QStringLiteral("no form is supplied")};
    }
};

TEST_F(ItemAnswersTest, AnItemsAnswersAreKeptThroughAddAnotherOnScreenInTheFileAndOnPaper)
{
    // A firm that shows detail: the K-1s' own forms open and print.
    store->FirmShowDetail = true;
    const QList<ItemList> lists = ListsWithItemAnswers();
    QList<Walk> walks;
    for (const ItemList &list : lists) {
        SCOPED_TRACE(list.Name().toStdString());
        Walk walk{list, {}, {}, {}, {}};
        const QString name = QStringLiteral("Item %1").arg(walks.size() + 1);
        QStringList faults;
        try {
            faults = list.form->category >= 0 ? CategoryWalk(walk, name) : DetailWalk(walk, name);
        } catch (const std::exception &e) {
            faults << QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(faults.isEmpty()) << list.Name().toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
        walks << walk;
    }
    // The walk gives answers to the lists a household fills: its W-2s,
    // dependents, rental properties, homes sold, K-1s and states.
    QStringList answered;
    for (const Walk &walk : walks)
        if (!walk.answers.isEmpty() || !walk.statuses.isEmpty())
            answered << walk.list.Name();
    for (const char *list : {"frmEmployment.rpt1", "frmPersonal.rpt4", "frmRealEst.rpt2", "frmSaPrinRs.rpt",
                             "frmPartner.rpt", "frmStateTaxInfo.rpt"})
        EXPECT_TRUE(answered.contains(QLatin1String(list))) << list << " not answered: " << answered.join(' ').toStdString();
    QString sections;
    for (const CategoryDescriptor *descriptor : FormCatalogue::Descriptors())
        if (descriptor->Index() >= 0)
            sections += descriptor->caption + QLatin1Char('\t');
    const QStringList pages = PrintedPageTexts(store->GetDatabase(), store.get(), sections);
    for (const Walk &walk : walks)
        for (const auto &[question, yes] : walk.answers) {
            // Beside its caption on a page of its item.
            const QString printed = question->caption + QLatin1Char(' ') + (yes ? QStringLiteral("Yes") : QStringLiteral("No"));
            EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [&](const QString &page) {
                return page.contains(walk.item) && page.contains(printed);
            })) << walk.list.Name().toStdString() << ": " << walk.item.toStdString() << ": " << printed.toStdString()
                << "\n" << pages.join(QLatin1Char('\n')).toStdString();
        }

    // The same pages once the file is saved, and at the firm from the year
    // returned as a data image (the client file gone: the firm has the image).
    ASSERT_TRUE(store->FileSave());
    EXPECT_EQ(PrintedPageTexts(store->GetDatabase(), store.get(), sections), pages) << "after the save";
    const QString inbox = appPath + QStringLiteral("inbox/");
    ASSERT_TRUE(QDir().mkpath(inbox));
    const QString file = store->FileName();
    ASSERT_TRUE(store->SaveAsDataImage(inbox, QStringLiteral("d1i")));
    store->FileClose(true);
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(store->FileOpen(inbox + QFileInfo(file).completeBaseName() + QStringLiteral(".d1i")));
    store->FirmShowDetail = true;
    EXPECT_EQ(PrintedPageTexts(store->GetDatabase(), store.get(), sections), pages) << "at the firm";
}

// An answer of one blank, as an older file keeps a question never answered,
// is no answer on any page: every question kept once per form, and every
// question of the personal profile, so answered in a file whose panels are
// all in use, prints nowhere.
TEST_F(ItemAnswersTest, AnAnswerOfOneBlankPrintsOnNoPage)
{
    Database &db = Db();
    db.Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y'"));
    db.Execute(QStringLiteral("UPDATE [Questions] SET [Answer] = ' ' WHERE [TextFormID] = 'Personal'"));
    QStringList unanswered;
    for (const FormSpec *form : FormCatalogue::AllForms())
        for (const PanelSpec &panel : form->panels)
            for (const ControlSpec &control : panel.controls) {
                // A question whose No is a blank ("X" or " ") is answered by one; a panel's
                // question keeps its answer with the panel, in use here.
                const bool gate = std::any_of(form->panels.begin(), form->panels.end(),
                                              [&](const PanelSpec &p) { return p.gate == control.name; });
                if (control.kind != Kind::YesNo || control.field != QLatin1String("*") || gate ||
                    control.yesNo.no.trimmed().isEmpty())
                    continue;
                db.Execute(QStringLiteral("INSERT INTO [Cmp/YN] ([Form Name], [Control Name], [YesNo]) VALUES (?, ?, ' ')"),
                           {Variant(form->tag), Variant(control.name)});
                if (!control.caption.contains(QLatin1Char('%')) && !control.caption.contains(QLatin1Char('{')))
                    unanswered << control.caption.simplified();
            }
    auto questions = db.OpenRecordset(QStringLiteral("SELECT [Description] FROM [Questions] WHERE [TextFormID] = 'Personal'"),
                                      dbOpenSnapshot);
    for (; !questions->Eof(); questions->MoveNext())
        unanswered << FieldText(questions->value(0)).simplified();
    questions->Close();
    ASSERT_GT(unanswered.size(), 50);

    QString sections;
    for (const CategoryDescriptor *descriptor : FormCatalogue::Descriptors())
        if (descriptor->Index() >= 0)
            sections += descriptor->caption + QLatin1Char('\t');
    const QString paper = PrintedPageTexts(store->GetDatabase(), store.get(), sections).join(QLatin1Char('\n'));
    QStringList printed;
    for (const QString &question : std::as_const(unanswered))
        if (paper.contains(question))
            printed << question;
    EXPECT_TRUE(printed.isEmpty()) << printed.join(QLatin1Char('\n')).toStdString();
}

} // namespace
