/*
 * Applies the Personal category's rules directly to the client's database and keeps no state
 * between calls. ReadProfile and SaveProfile are a pair: the questionnaire takes its rows from the
 * first and hands its answers back to the second, matched by category index. ClearCategory serves
 * a category being switched off, while FillRefundStates and PreAnswerQuestions work on freshly
 * imported data.
 */
#include "Categories/personal/PersonalDataRules.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Workspace.h"

namespace Personal {

namespace {

// Read and written in one stated order, so that an answer always goes back
// to the row it was read from.
const QString ProfileSelection = QStringLiteral(
    "SELECT * FROM [Questions] Where [TextFormID] = 'Personal' And [Include/Exclude] = 'Y' "
    "ORDER BY [Category Code]");

// Turns a category code into a zero-based index by integer division, so 100 gives 0 and 350 gives
// 3 - 1 = 2. Null gives -1, and so does a code below 100, such as 50.
int CategoryOfCode(const Variant &code) { return code.isNull() ? -1 : int(code.toDouble()) / 100 - 1; }

// The categories the pass asks, in its order, with their [Questions] name,
// whether their own panels are answered, and the progress after each.
struct PreAnswerStep {
    int category;
    const char *name;
    bool answersPanels;
    int progress; // 0: unchanged
};
const PreAnswerStep PreAnswerSteps[] = {
    {1, "Employment", true, 93},  {2, "Deductions", true, 94}, {3, "Real Estate", true, 95},
    {4, "Investments", true, 96}, {5, "Retirement", true, 97}, {6, "Foreign", false, 98},
    {7, "Miscellaneous", true, 0},
};

} // namespace

QList<ProfileQuestion> ReadProfile(CClientData &clientData)
{
    QList<ProfileQuestion> questions;
    auto rs = clientData.CurrentDatabase().OpenRecordset(ProfileSelection, dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        questions.append({CategoryOfCode(rs->value(QStringLiteral("Category Code"))),
                          FieldText(rs->value(QStringLiteral("Description"))),
                          FieldText(rs->value(QStringLiteral("Answer")))});
    rs->Close();
    return questions;
}

// Walks the rows and looks up the answer for each one's category, taking the first match. A row
// whose category is not among the answers keeps its stored value, so an empty list changes
// nothing.
void SaveProfile(CClientData &clientData, const QList<ProfileQuestion> &answers)
{
    auto rs = clientData.CurrentDatabase().OpenRecordset(ProfileSelection, dbOpenDynaset);
    for (; !rs->Eof(); rs->MoveNext()) {
        const int category = CategoryOfCode(rs->value(QStringLiteral("Category Code")));
        for (const ProfileQuestion &answer : answers) {
            if (answer.category != category)
                continue;
            rs->Edit();
            rs->setValue(QStringLiteral("Answer"), Variant(answer.answer));
            rs->Update();
            break;
        }
    }
    rs->Close();
}

void ClearCategory(CClientData &clientData, int category, const QString &formTag)
{
    Database &db = clientData.CurrentDatabase();
    // Groups the three statements so that they are committed together. Rows numbered above 0 lose
    // their answer; rows at 0 or below only have their completion reset, so the category's own
    // answer in panel -1 is left to the caller.
    Transaction transaction(DBEngine::Default().Workspaces(0));
    db.Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = NULL WHERE [Category #] = ? AND [Panel #] > 0"),
               {Variant(category)});
    db.Execute(QStringLiteral("UPDATE [Panel Status] SET [Completion] = 0 WHERE [Category #] = ? AND [Panel #] <= 0"),
               {Variant(category)});
    db.Execute(QStringLiteral("DELETE * FROM [Cmp/YN] WHERE [Form Name] = ?"), {Variant(formTag)});
    transaction.Commit();
}

void FillRefundStates(CClientData &clientData)
{
    // Appending '' turns a Null state into an empty string, so one comparison catches both Null
    // and blank. States already entered are kept.
    clientData.CurrentDatabase().Execute(
        QStringLiteral("UPDATE [Form 299] SET [State] = ? WHERE [Group Name] = 'State & Local Tax Refunds' "
                       "AND ([State] & '') = ''"),
        {Variant(clientData.HomeState())});
}

void PreAnswerQuestions(CClientData &clientData, const std::function<bool(int)> &preAnswer,
                        const std::function<void(int)> &progress)
{
    Database &db = clientData.CurrentDatabase();
    db.Execute(QStringLiteral("Hide Certain Assets From List"));

    // Pairs each [Form 101] group with the panels that a record in it answers. A taxpayer record,
    // for example, answers panels -1 and 0 of category 0. Panel 3 is absent because it depends on
    // the other categories and is decided at the end.
    const struct {
        const char *group;
        QList<int> panels;
    } personalPanels[] = {{"Taxpayer", {-1, 0}}, {"Spouse", {1}}, {"Dependents", {4}}, {"Address", {2}}};
    for (const auto &group : personalPanels) {
        if (!clientData.RecordsExist(QStringLiteral("[Form 101] WHERE [Group Name] = ?"),
                                     {Variant(QLatin1String(group.group))}))
            continue;
        for (int panel : group.panels)
            clientData.PreAnswerPanel(0, panel);
    }

    auto dependents = db.OpenRecordset(
        QStringLiteral("SELECT * from [Form 101] WHERE [Group Name] = 'Dependents' AND ISNULL([Dependent Number])"),
        dbOpenDynaset);
    // Fetched once and then counted up locally: if the next number is 4 and two dependents have
    // none, they get 4 and 5. Dependents that already have a number are not selected.
    qint32 number = clientData.GetNextNumber(101, QStringLiteral("Dependent Number"));
    for (; !dependents->Eof(); dependents->MoveNext()) {
        dependents->Edit();
        dependents->setValue(QStringLiteral("Dependent Number"), Variant(number++));
        dependents->Update();
    }
    dependents->Close();

    bool profileInUse = false;
    for (const PreAnswerStep &step : PreAnswerSteps) {
        // Without a preAnswer callback no category is answered, but the progress values are still
        // reported.
        if (preAnswer && preAnswer(step.category)) {
            db.Execute(QStringLiteral("UPDATE [Questions] SET [Answer] = 'Y' WHERE [AnswerFormID] = 'Personal' "
                                      "AND [Category] = ?"),
                       {Variant(QString::fromLatin1(step.name))});
            if (step.answersPanels) {
                clientData.PreAnswerPanel(step.category, -1);
                clientData.PreAnswerPanel(step.category, 0);
            }
            // Employment (1) and Miscellaneous (7) do not count here; one of 2 to 6 is enough to
            // answer panel 3 of category 0 after the loop.
            if (step.category >= 2 && step.category <= 6)
                profileInUse = true;
        }
        if (step.progress && progress)
            progress(step.progress);
    }
    if (profileInUse)
        clientData.PreAnswerPanel(0, 3);
}

} // namespace Personal
