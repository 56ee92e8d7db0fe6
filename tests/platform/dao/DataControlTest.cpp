/*
 * Tests the data control over a real database file: loading the current record into bound
 * controls, saving changed ones and reporting errors by number. The fixture fills a [People] table
 * with two rows, points the data control at it and binds two fake controls, but leaves the first
 * Refresh to the tests. Typing into a fake sets its value and its changed flag; moves,
 * UpdateRecord and UpdateControls then act on these. The outcome is read from the fakes or by a
 * separate query on the table.
 */
#include "DaoTestFiles.h"

#include "platform/dao/Data.h"
#include "platform/dao/DataBindable.h"

namespace {

// A bound control as the controls implement the interface.
class FakeControl : public DataBindable {
public:
    explicit FakeControl(QString field) : m_field(std::move(field)) {}
    Variant boundValue() const override { return m_value; }
    void setBoundValue(const Variant &value) override { m_value = value; }
    QString DataField() const override { return m_field; }
    bool DataChanged() const override { return m_changed; }
    void setDataChanged(bool changed) override { m_changed = changed; }

    // What a user's typing does.
    void type(const Variant &value)
    {
        m_value = value;
        // The flag sets typing apart from setBoundValue, which changes the value and leaves the
        // flag as it was.
        m_changed = true;
    }

    Variant m_value;

private:
    QString m_field;
    bool m_changed = false;
};

class DataControlTest : public DaoTest {
protected:
    void SetUp() override
    {
        db = peopleDatabase();
        addPerson(*db, QStringLiteral("Adams"), 30);
        addPerson(*db, QStringLiteral("Baker"), 40);
        data.setDatabaseName(path());
        data.setRecordSource(QStringLiteral("SELECT * FROM [People]"));
        data.bind(&name);
        data.bind(&age);
    }

    // Reads through a snapshot of its own, so it shows what was saved and not what the controls
    // hold. With no row of that name it gives a default Variant.
    Variant stored(const QString &who, const QString &field)
    {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [People] WHERE [Name] = ?"), dbOpenSnapshot, {Variant(who)});
        return rs->Eof() ? Variant() : rs->value(field);
    }

    std::shared_ptr<Database> db;
    // Declared before the two controls, so it is destroyed after them; they unbind from a data
    // control that still exists.
    Data data;
    FakeControl name{QStringLiteral("Name")};
    FakeControl age{QStringLiteral("Age")};
};

TEST_F(DataControlTest, LoadsTheCurrentRecordIntoControls)
{
    int repositions = 0;
    QObject::connect(&data, &Data::Reposition, [&] { ++repositions; });
    data.Refresh();
    EXPECT_EQ(name.m_value.toString(), QStringLiteral("Adams"));
    EXPECT_EQ(name.DataSource(), &data);
    data.Recordset()->MoveNext();
    EXPECT_EQ(age.m_value, Variant(40));
    data.Recordset()->MoveNext();
    EXPECT_TRUE(name.m_value.isNull());
    // One signal each for Refresh, the move to Baker and the move past the last record, which also
    // empties the controls.
    EXPECT_EQ(repositions, 3);

    data.Recordset()->AddNew();
    EXPECT_TRUE(name.m_value.isNull());
}

TEST_F(DataControlTest, SavesChangedControlsBeforeLeavingARecord)
{
    data.Refresh();
    age.type(Variant(QStringLiteral("31")));
    // Positions count from 0, so this goes from Adams to Baker; the typed "31" must be saved to
    // Adams first, as the number 31.
    data.Recordset()->setAbsolutePosition(1);
    EXPECT_FALSE(age.DataChanged());
    EXPECT_EQ(age.m_value, Variant(40));
    EXPECT_EQ(stored(QStringLiteral("Adams"), QStringLiteral("Age")), Variant(31));

    // A value the field cannot take stops the move.
    age.type(Variant(QStringLiteral("forty")));
    // The save comes before the move, so its conversion error leaves the recordset on Baker,
    // position 1.
    EXPECT_EQ(jetErrorOf([&] { data.Recordset()->MoveFirst(); }), 3421);
    EXPECT_EQ(data.Recordset()->AbsolutePosition(), 1);
}

TEST_F(DataControlTest, UpdateRecordAndUpdateControls)
{
    data.Refresh();
    name.type(Variant(QStringLiteral("Abbott")));
    // Loads the controls again from the record, so the typed name is dropped and not saved.
    data.UpdateControls();
    EXPECT_EQ(name.m_value.toString(), QStringLiteral("Adams"));

    name.type(Variant(QStringLiteral("Abbott")));
    data.UpdateRecord();
    EXPECT_FALSE(name.DataChanged());
    // The row was renamed, so it is found under the new name; its age of 30 shows that the same
    // row was changed.
    EXPECT_EQ(stored(QStringLiteral("Abbott"), QStringLiteral("Age")), Variant(30));

    data.Recordset()->AddNew();
    name.type(Variant(QStringLiteral("Clark")));
    age.type(Variant(50));
    data.UpdateRecord();
    EXPECT_EQ(stored(QStringLiteral("Clark"), QStringLiteral("Age")), Variant(50));
}

TEST_F(DataControlTest, EmptySelectionsAndMissingFields)
{
    data.setRecordSource(QStringLiteral("SELECT * FROM [People] WHERE [Age] > 100"));
    // Planted so that a Null afterwards can come only from the Refresh over no rows.
    name.m_value = Variant(QStringLiteral("stale"));
    data.Refresh();
    EXPECT_TRUE(name.m_value.isNull());
    EXPECT_EQ(jetErrorOf([&] { data.UpdateRecord(); }), 3021);

    FakeControl wrong(QStringLiteral("Nope"));
    data.bind(&wrong);
    data.setRecordSource(QStringLiteral("People"));
    EXPECT_EQ(jetErrorOf([&] { data.Refresh(); }), 3265);
    // The unknown field raises the error, yet the other controls are still loaded from the first
    // record.
    EXPECT_EQ(name.m_value.toString(), QStringLiteral("Adams"));
}

TEST_F(DataControlTest, BindsItsParametersToTheRecordSource)
{
    // Quotes and a percent sign would upset SQL text built by joining strings; as a bound value
    // they must match literally.
    addPerson(*db, QStringLiteral("O'Neil \"Al\" 100%"), 60);
    data.setRecordSource(QStringLiteral("SELECT * FROM [People] WHERE [Name] = ? AND [Age] > ?"));
    data.setParameters({Variant(QStringLiteral("O'Neil \"Al\" 100%")), Variant(50)});
    data.Refresh();
    EXPECT_EQ(name.m_value.toString(), QStringLiteral("O'Neil \"Al\" 100%"));
    age.type(Variant(61));
    data.UpdateRecord();
    data.Refresh(); // the values stay bound for the next run
    EXPECT_EQ(age.m_value, Variant(61));
    EXPECT_EQ(data.Recordset()->RecordCount(), 1);
}

TEST_F(DataControlTest, ControlsAndDataControlMayGoInEitherOrder)
{
    {
        FakeControl shortLived(QStringLiteral("Name"));
        data.bind(&shortLived);
    }
    // The two left are the fixture's own: the third took itself off the list when it was
    // destroyed.
    EXPECT_EQ(data.boundControls().size(), 2);
    data.Refresh();

    FakeControl survivor(QStringLiteral("Name"));
    {
        Data temporary;
        temporary.bind(&survivor);
    }
    EXPECT_EQ(survivor.DataSource(), nullptr);
}

} // namespace
