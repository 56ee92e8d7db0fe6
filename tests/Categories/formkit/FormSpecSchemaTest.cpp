// Every declared form against a client database made from the master
// template: record sources prepare, bound fields exist, Tags parse, and every
// control, data control and detail form a declaration names exists.

#include "Categories/catalogue/FormCatalogue.h"
#include "Categories/formkit/ControlTag.h"
#include "Categories/shell/protocol/CategoryCatalog.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "platform/dao/Recordset.h"
#include "platform/values/VbError.h"

#include <QSet>

namespace {

using namespace FormKit;

class FormSpecSchemaTest : public StoreTest {
protected:
    // Opens a form's data control source; its field names, or a failure.
    QSet<QString> SourceFields(const FormSpec &form, const DataControlSpec &data)
    {
        QSet<QString> fields;
        try {
            auto rs = store->CurrentDatabase().OpenRecordset(data.source, dbOpenSnapshot);
            for (int i = 0; i < rs->FieldCount(); ++i)
                fields.insert(rs->fieldInfo(i).name.toLower());
            rs->Close();
        } catch (const VbError &error) {
            ADD_FAILURE() << form.name.toStdString() << "." << data.name.toStdString() << ": "
                          << error.description().toStdString();
        }
        return fields;
    }

    static std::string Where(const FormSpec &form, const QString &what)
    {
        return (form.name + QLatin1Char('.') + what).toStdString();
    }
};

TEST_F(FormSpecSchemaTest, EveryRecordSourcePreparesAndEveryBoundFieldExists)
{
    ASSERT_FALSE(FormCatalogue::AllForms().isEmpty());
    for (const FormSpec *form : FormCatalogue::AllForms()) {
        QHash<QString, QSet<QString>> fields;
        for (const DataControlSpec &data : form->data)
            fields.insert(data.name.toLower(), SourceFields(*form, data));
        for (const ControlSpec *control : form->Controls()) {
            if (control->data.isEmpty()) {
                EXPECT_TRUE(control->field.isEmpty() || control->field == QLatin1String("*") ||
                            control->field.startsWith(QLatin1String("rpt")))
                    << Where(*form, control->name) << " names a field without a data control";
                continue;
            }
            ASSERT_TRUE(fields.contains(control->data.toLower()))
                << Where(*form, control->name) << ": no data control " << control->data.toStdString();
            EXPECT_TRUE(fields.value(control->data.toLower()).contains(control->field.toLower()))
                << Where(*form, control->name) << ": no field [" << control->field.toStdString() << "]";
            if (!control->prior.isEmpty()) {
                EXPECT_TRUE(fields.value(control->data.toLower()).contains(control->prior.toLower()))
                    << Where(*form, control->name) << ": no prior-year field";
            }
        }
        for (const ListSpec &list : form->lists) {
            ASSERT_TRUE(fields.contains(list.data.toLower())) << Where(*form, list.list);
            const QSet<QString> &listFields = fields.value(list.data.toLower());
            for (const char *bookkeeping : {"check mark", "mark", "flag"}) {
                EXPECT_TRUE(listFields.contains(QLatin1String(bookkeeping)))
                    << Where(*form, list.list) << ": no [" << bookkeeping << "]";
            }
            EXPECT_TRUE(listFields.contains(list.nameField.mid(1, list.nameField.size() - 2).toLower()))
                << Where(*form, list.list) << ": no name field";
            if (!list.numberField.isEmpty()) {
                EXPECT_TRUE(listFields.contains(list.numberField.toLower())) << Where(*form, list.list);
            }
        }
    }
}

TEST_F(FormSpecSchemaTest, EveryTagParsesAndNamesItsOwnPanel)
{
    for (const FormSpec *form : FormCatalogue::AllForms()) {
        for (const PanelSpec &panel : form->panels)
            for (const ControlSpec &control : panel.controls) {
                if (control.tag.isEmpty())
                    continue;
                const std::optional<ControlTag> tag = ControlTag::Parse(control.tag);
                ASSERT_TRUE(tag) << Where(*form, control.name) << ": Tag " << control.tag.toStdString();
                EXPECT_EQ(tag->panel, panel.index) << Where(*form, control.name);
                if (tag->kind == QLatin1Char('M') && tag->rest.startsWith(QLatin1String("frm"))) {
                    EXPECT_NE(FormCatalogue::FindForm(tag->rest), nullptr) << Where(*form, control.name);
                }
            }
        for (const ListSpec &list : form->lists) {
            const std::optional<ControlTag> tag = ControlTag::Parse(list.tag);
            ASSERT_TRUE(tag) << Where(*form, list.list);
            EXPECT_EQ(tag->kind, QLatin1Char('R'));
            EXPECT_EQ(tag->panel, list.panel);
        }
    }
}

TEST_F(FormSpecSchemaTest, EveryNamedControlFormAndSheetExists)
{
    for (const FormSpec *form : FormCatalogue::AllForms()) {
        QSet<QString> names;
        auto unique = [&](const QString &name) {
            EXPECT_FALSE(names.contains(name.toLower())) << Where(*form, name) << " declared twice";
            names.insert(name.toLower());
        };
        for (const ControlSpec *control : form->Controls()) {
            unique(control->name);
            if (!control->shownWhen.control.isEmpty()) {
                EXPECT_NE(form->Control(control->shownWhen.control), nullptr) << Where(*form, control->name);
            }
            if (!control->opens.isEmpty()) {
                bool sheet = false;
                for (const SheetSpec &s : form->sheets)
                    sheet = sheet || s.name == control->opens;
                EXPECT_TRUE(sheet || FormCatalogue::FindForm(control->opens)) << Where(*form, control->opens);
            }
            if (control->kind == Kind::Combo || control->kind == Kind::EditCombo) {
                EXPECT_TRUE(control->itemData.isEmpty() || control->itemData.size() == control->items.size())
                    << Where(*form, control->name);
            }
        }
        for (const PanelSpec &panel : form->panels) {
            for (const QString &name : {panel.gate, panel.focus})
                if (!name.isEmpty()) {
                    EXPECT_NE(form->Control(name), nullptr) << Where(*form, name);
                }
        }
        for (const ListSpec &list : form->lists) {
            unique(list.list);
            EXPECT_NE(form->Panel(list.panel), nullptr) << Where(*form, list.list);
            EXPECT_NE(form->DataControl(list.data), nullptr) << Where(*form, list.data);
            for (const QString &name : QStringList{list.nameBox} + list.refuseWhileHeld)
                if (!name.isEmpty()) {
                    EXPECT_EQ(form->PanelOf(name), list.panel) << Where(*form, name);
                }
            for (const QString &tag : list.detailTags) {
                bool found = false;
                for (const FormSpec *other : FormCatalogue::AllForms())
                    found = found || other->tag == tag;
                EXPECT_TRUE(found) << Where(*form, tag);
            }
        }
        EXPECT_EQ(form->category >= 0, !form->handBack.has_value()) << form->name.toStdString();
        if (form->category >= 0) {
            EXPECT_EQ(CategoryCatalog::FormId(form->category), form->name);
        }
    }
}

TEST(ControlTagTest, ReadsKindPanelAndRest)
{
    const struct {
        const char *text;
        bool valid;
        char kind;
        int panel;
        const char *rest;
    } cases[] = {
        {"I5_0.2", true, 'I', 5, "0.2"}, {"M0_frmDisabled", true, 'M', 0, "frmDisabled"},
        {"R4_", true, 'R', 4, ""},       {"N10", true, 'N', 10, ""},
        {"I0_0.4!", true, 'I', 0, "0.4!"}, {"", false, 0, 0, ""},
        {"I", false, 0, 0, ""},          {"X0", false, 0, 0, ""},
        {"I_0", false, 0, 0, ""},        {"I2x", false, 0, 0, ""},
    };
    for (const auto &c : cases) {
        const std::optional<ControlTag> tag = ControlTag::Parse(QString::fromLatin1(c.text));
        ASSERT_EQ(tag.has_value(), c.valid) << c.text;
        if (!tag)
            continue;
        EXPECT_EQ(tag->kind, QLatin1Char(c.kind)) << c.text;
        EXPECT_EQ(tag->panel, c.panel) << c.text;
        EXPECT_EQ(tag->rest, QString::fromLatin1(c.rest)) << c.text;
    }
}

} // namespace
