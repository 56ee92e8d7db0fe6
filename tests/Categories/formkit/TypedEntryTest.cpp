// What a declared form keeps of what the client types or pastes: a whole
// dollar box rounds typed cents to the dollar as every amount box does; a
// list the client may type into holds one line.

#include "Categories/formkit/DeclaredDetailForm.h"
#include "tests/Categories/formkit/DetailFormFixture.h"
#include "tests/support/DialogScriptGTest.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace FormKit;

const FormSpec &EntrySampleSpec()
{
    static const FormSpec spec{
        .name = "frmEntrySample",
        .caption = "Entry Sample",
        .tag = "EntrySample",
        .handBack = DetailForm::HandBack::PublicStatus,
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 900] WHERE [Group Name] = 'Sample'", .checkRecord = true}},
        .panels = {{.index = 0,
                    .caption = "Sample",
                    .controls = {
                        {.name = "sicrDays", .kind = Kind::Currency, .data = "dta", .field = "Days", .tag = "I0",
                         .caption = "Days:", .amount = {.limits = {0, 365}, .wholeDollars = true}},
                        {.name = "sicrMiles", .kind = Kind::Currency, .data = "dta", .field = "Miles", .tag = "I0",
                         .caption = "Miles:", .amount = {.wholeDollars = true, .integerDigits = 5}},
                        {.name = "cmbRelationship", .kind = Kind::EditCombo, .data = "dta", .field = "Name",
                         .tag = "I0", .caption = "Relationship:", .maxLength = 38,
                         .entries = {.items = {"Son", "Daughter"}}},
                    }}},
    };
    return spec;
}

class TypedEntryTest : public DetailFormFixture {
protected:
    QList<Table> Tables() const override
    {
        return {{"Form 900", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Name", dbText},
                              {"Days", dbCurrency}, {"Miles", dbCurrency}}}};
    }
    QStringList MasterRows() const override { return {FormInfoRow(900, "Sample", 0, 9001, "Sample")}; }

    // Shows the form, runs `act` once it has the keyboard, then presses OK
    // unless `act` closed it.
    void Show(const std::function<void(DeclaredDetailForm &)> &act)
    {
        DeclaredDetailForm form(EntrySampleSpec());
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            act(form);
            if (form.isVisible())
                QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        });
        OpenDetailForm(form, &button);
    }

    // Keys typed where the focus is: "\t" is Tab.
    static void Keys(const QString &keys)
    {
        for (const QChar c : keys) {
            if (c == QLatin1Char('\t'))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            else
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
        }
    }
};

// Cents typed into a whole-dollar box are rounded away as the box is left,
// never joined to the dollars (14.5 days is 15, not 145).
TEST_F(TypedEntryTest, AWholeDollarBoxRoundsTypedCentsInsteadOfJoiningThem)
{
    struct Case {
        const char *keys;
        const char *days;
        const char *miles;
    };
    const Case cases[] = {
        {"14.5\t1234.56\t", "15", "1235"},
        {"200\t99.49\t", "200", "99"},
        {".6\t0.4\t", "1", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        Run("DELETE * FROM [Form 900]");
        DialogScript script;
        Show([&](DeclaredDetailForm &) { Keys(QString::fromLatin1(c.keys)); });
        EXPECT_TRUE(script.shown().isEmpty());
        EXPECT_EQ(Column("SELECT [Days] FROM [Form 900]"), QStringList{c.days});
        EXPECT_EQ(Column("SELECT [Miles] FROM [Form 900]"), QStringList{c.miles});
    }
}

// Lines pasted into a list the client may type into become one line, as in
// a text box.
TEST_F(TypedEntryTest, LinesPastedIntoAnEditableListBecomeOneLine)
{
    QApplication::clipboard()->setText(QStringLiteral("Foster\r\nchild\n"));
    Show([](DeclaredDetailForm &form) {
        form.Control(QStringLiteral("cmbRelationship"))->setFocus(Qt::TabFocusReason);
        Keys(QStringLiteral("A "));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(qobject_cast<QComboBox *>(form.Control(QStringLiteral("cmbRelationship")))->currentText(),
                  QStringLiteral("A Foster child "));
    });
    EXPECT_EQ(Column("SELECT [Name] FROM [Form 900]"), QStringList{"A Foster child "});
}

} // namespace

namespace {

// A text longer than a box takes (brought by the accountant's data) shows
// whole and stays whole: the box's limit is on what the client types.
TEST_F(TypedEntryTest, AStoredTextLongerThanTheBoxTakesStaysWhole)
{
    const QString stored = QStringLiteral("Great-grandchild of the taxpayer's late brother");
    ASSERT_GT(stored.size(), 38);
    Run("INSERT INTO [Form 900] ([Group Name], [Name]) VALUES ('Sample', '" + QString(stored).replace("'", "''") + "')");
    Show([&](DeclaredDetailForm &form) {
        EXPECT_EQ(qobject_cast<QComboBox *>(form.Control(QStringLiteral("cmbRelationship")))->currentText(), stored);
    });
    EXPECT_EQ(Column("SELECT [Name] FROM [Form 900]"), QStringList{stored});
    Show([&](DeclaredDetailForm &form) {
        auto *list = qobject_cast<QComboBox *>(form.Control(QStringLiteral("cmbRelationship")));
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        Keys(QStringLiteral("gX"));
    });
    EXPECT_EQ(Column("SELECT [Name] FROM [Form 900]"), QStringList{"g" + stored.mid(1)});
}

} // namespace
