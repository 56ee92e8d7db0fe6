/*
 * Tests how the store fills combo boxes with dependents and linked forms, and how it records the
 * user's choice in [Linked Data]. Rows are put in by SQL, a combo is loaded from them, and its
 * items are read back as text with the number attached to them. The link test then selects items,
 * sets and deletes links through the combo, and reads the table after each stage. A combo has to
 * be loaded before links are set through it, since the selected item supplies the entity.
 */
#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "PLGlobal/clientdata/FormLinkEnums.h"

#include <QComboBox>

namespace {

class DependentLinksTest : public StoreTest {
protected:
    // Form 211 needs two more columns, because its entities are shown by location and filtered by
    // royalty income.
    QList<Table> Tables() const override
    {
        return {{"Form 136", FormColumns({})},
                {"Form 211", FormColumns({{"Royalty Income", dbCurrency}, {"Prop Location", dbText}})}};
    }

    // Name and code go into the SQL text unescaped, so neither may contain an apostrophe.
    void AddDependent(const QString &name, int number, const QString &code)
    {
        Run(QStringLiteral("INSERT INTO [Form 101] ([Group Name],[First Name],[Dependent Number],[Dep Code]) "
                           "VALUES ('Dependents','%1',%2,'%3')")
                .arg(name)
                .arg(number)
                .arg(code));
    }
    // Gives each item as "text=number". An item added without a number reads as 0, so the -1 of
    // the blank item must have been set on purpose.
    static QStringList Items(const QComboBox &combo)
    {
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i) + QLatin1Char('=') + QString::number(combo.itemData(i).toInt());
        return items;
    }
    // Sorted by the repeat index, so the result does not depend on the order in which rows were
    // written.
    QStringList Links()
    {
        return Column("SELECT [Form Number] & ':' & [VBForm] & ':' & [RptIx] & ':' & [Location] & ':' & [Entity] "
                      "FROM [Linked Data] ORDER BY [RptIx]");
    }
};

TEST_F(DependentLinksTest, ChildNamesEndWithABlankItem)
{
    QComboBox combo;
    // The leftover item shows that loading empties the combo first.
    combo.addItem("stale");
    store->LoadChildNames(&combo);
    EXPECT_EQ(Items(combo), (QStringList{"=-1"}));

    AddDependent("Ann", 1, "Q");
    AddDependent("Bob", 2, "CC");
    store->LoadChildNames(&combo);
    EXPECT_EQ(Items(combo), (QStringList{"Ann=1", "Bob=2", "=-1"}));
    // The second argument is an SQL condition on the dependents; the blank item is added whatever
    // it selects.
    store->LoadChildNames(&combo, "[Dep Code] = 'Q'");
    EXPECT_EQ(Items(combo), (QStringList{"Ann=1", "=-1"}));

    EXPECT_EQ(store->DepNameFromNumber(2), QStringLiteral("Bob"));
    EXPECT_EQ(store->DepNameFromNumber(9), QString());
}

TEST_F(DependentLinksTest, LinkCombosListTheLinkedFormsEntities)
{
    Run("INSERT INTO [Form 136] ([Group Name],[Entity]) VALUES ('General Information',11)");
    Run("INSERT INTO [Form 136] ([Group Name],[Entity]) VALUES ('General Information',12)");
    QComboBox combo;
    combo.addItems({"a", "b", "c"});
    store->LoadDataLinkCombo(&combo, MovingExp);
    // Unlike the child names, this load appends, and the names count from the position in the
    // combo: after three items, entity 11 becomes "Move 4" and entity 12 "Move 5".
    EXPECT_EQ(Items(combo).mid(3), (QStringList{"Move 4=11", "Move 5=12"}));
    EXPECT_EQ(combo.property("LinkedForm").toInt(), 136);

    // Rental properties without royalty income.
    Run("INSERT INTO [Form 211] ([Group Name],[Entity],[Prop Location]) VALUES ('General',21,'Lake house')");
    Run("INSERT INTO [Form 211] ([Group Name],[Entity],[Prop Location],[Royalty Income]) "
        "VALUES ('General',22,'Mine',500)");
    QComboBox rentals;
    store->LoadDataLinkCombo(&rentals, ScheduleE);
    EXPECT_EQ(Items(rentals), (QStringList{"Lake house=21"}));

    AddDependent("Ann", 1, "");
    AddDependent("Cat", 3, "CC");
    QComboBox dependents;
    store->LoadDataLinkCombo(&dependents, Dependent);
    // Cat, with code CC, is left out, and this list gets no blank item.
    EXPECT_EQ(Items(dependents), (QStringList{"Ann=1"}));

    UseTeamMode();
    script.answer(vbOK);
    QComboBox other;
    // No linked form has the number 999: the user is told and the combo stays empty.
    store->LoadDataLinkCombo(&other, 999);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("I don't do '999'.  Please go get someone to fix me."));
    EXPECT_EQ(script.shown()[0].icon, 0);
    EXPECT_EQ(other.count(), 0);
}

TEST_F(DependentLinksTest, LinksFollowTheRepeatedItems)
{
    Run("INSERT INTO [Form 136] ([Group Name],[Entity]) VALUES ('General Information',11)");
    Run("INSERT INTO [Form 136] ([Group Name],[Entity]) VALUES ('General Information',12)");
    QWidget form;
    // The apostrophe checks that the form's name survives being used in SQL. The store finds that
    // name through the combo's parent.
    form.setObjectName("frmPer'sonal");
    auto *combo = new QComboBox(&form);
    store->LoadDataLinkCombo(combo, MovingExp);

    // Items 0, 1 and 2 select combo rows 0, 1 and 0, giving entities 11, 12 and 11.
    for (int item = 0; item < 3; ++item) {
        combo->setCurrentIndex(item % 2);
        store->SetDataLink(combo, QStringLiteral("Line %1").arg(item), item);
    }
    // Setting an existing link again changes its entity, here from 11 to 12, but keeps the
    // location it was first given.
    combo->setCurrentIndex(1);
    store->SetDataLink(combo, "ignored", 0);
    EXPECT_EQ(Links(), (QStringList{"136:frmPer'sonal:0:Line 0:12", "136:frmPer'sonal:1:Line 1:12",
                                    "136:frmPer'sonal:2:Line 2:11"}));

    // The links behind the deleted one move down, so the indexes stay without gaps: 1 and 2 become
    // 0 and 1, keeping their locations and entities.
    store->DeleteDataLink(combo, 0);
    EXPECT_EQ(Links(), (QStringList{"136:frmPer'sonal:0:Line 1:12", "136:frmPer'sonal:1:Line 2:11"}));

    // With nothing selected, setting a link removes the one stored at that index.
    combo->setCurrentIndex(-1);
    store->SetDataLink(combo, "", 1);
    store->DeleteDataLink(combo, 0); // nothing selected: nothing happens
    EXPECT_EQ(Links(), (QStringList{"136:frmPer'sonal:0:Line 1:12"}));
}

} // namespace
