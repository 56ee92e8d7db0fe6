/*
 * Turns an engine error number into its message and throws it. Both throwing functions get their
 * text from the same lookup, which puts the argument in place of the "|" mark and falls back on
 * the text of 3000 for a number that has no entry. One throws VbError with the number and text;
 * the other throws StoreFailure, which takes the file's name as well.
 */
#include "platform/dao/JetErrors.h"

#include "platform/values/VbError.h"

#include <QHash>

namespace {

// The table is built on the first call and shared by later ones. Its keys are plain numbers, not
// the JetError constants, so a constant added to the header needs a row here too, or its message
// becomes the one for 3000.
const QHash<int, QString> &descriptions()
{
    static const QHash<int, QString> table = {
        {3000, QStringLiteral("Reserved error (|); there is no message for this error.")},
        {3001, QStringLiteral("Invalid argument.")},
        {3006, QStringLiteral("Database '|' is exclusively locked.")},
        {3020, QStringLiteral("Update or CancelUpdate without AddNew or Edit.")},
        {3021, QStringLiteral("No current record.")},
        {3022, QStringLiteral("The changes you requested to the table were not successful because they would "
                              "create duplicate values in the index, primary key, or relationship.")},
        {3024, QStringLiteral("Could not find file '|'.")},
        {3026, QStringLiteral("Not enough space on disk.")},
        {3027, QStringLiteral("Cannot update. Database or object is read-only.")},
        {3034, QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction.")},
        {3035, QStringLiteral("System resource exceeded.")},
        {3043, QStringLiteral("Disk or network error.")},
        {3044, QStringLiteral("'|' isn't a valid path.")},
        {3045, QStringLiteral("Could not use '|'; file already in use.")},
        {3049, QStringLiteral("Cannot open database '|'. It may not be a database that your application "
                              "recognizes, or the file may be corrupt.")},
        {3051, QStringLiteral("The database engine cannot open the file '|'. It is already opened exclusively "
                              "by another user, or you need permission to view its data.")},
        {3061, QStringLiteral("Too few parameters. Expected |.")},
        {3065, QStringLiteral("Cannot execute a select query.")},
        {3070, QStringLiteral("The database engine does not recognize '|' as a valid field name or expression.")},
        {3075, QStringLiteral("Syntax error in query expression '|'.")},
        {3078, QStringLiteral("The database engine cannot find the input table or query '|'. Make sure it "
                              "exists and that its name is spelled correctly.")},
        {3079, QStringLiteral("The specified field '|' could refer to more than one table listed in the FROM "
                              "clause of your SQL statement.")},
        {3127, QStringLiteral("The INSERT INTO statement contains the following unknown field name: '|'. Make "
                              "sure you have typed the name correctly, and try the operation again.")},
        {3159, QStringLiteral("Not a valid bookmark.")},
        {3164, QStringLiteral("Field cannot be updated.")},
        {3167, QStringLiteral("Record is deleted.")},
        {3204, QStringLiteral("Database already exists.")},
        {3218, QStringLiteral("Could not update; currently locked.")},
        {3219, QStringLiteral("Invalid operation.")},
        {3251, QStringLiteral("Operation is not supported for this type of object.")},
        {3265, QStringLiteral("Item not found in this collection.")},
        {3317, QStringLiteral("One or more values are prohibited by the validation rule set for '|'. Enter a "
                              "value that the expression for this field can accept.")},
        {3349, QStringLiteral("Numeric field overflow.")},
        {3420, QStringLiteral("Object invalid or no longer set.")},
        {3421, QStringLiteral("Data type conversion error.")},
        {3428, QStringLiteral("A problem occurred in your database. Correct the problem by repairing and "
                              "compacting the database.")},
    };
    return table;
}

} // namespace

QString jetErrorDescription(int number, const QString &argument)
{
    // The second argument of value() is the default for a number without a row, so the lookup
    // itself does not fail.
    QString text = descriptions().value(number, descriptions().value(JetError::Reserved));
    // Texts with a "|" count on the caller's argument: 3061 with "2" reads "Too few parameters.
    // Expected 2." Number 3000 raised without an argument shows its own number, "Reserved error
    // (3000)". The test is for a null string, so an empty but non-null argument is put in as it
    // is.
    text.replace(QLatin1Char('|'), argument.isNull() && number == JetError::Reserved ? QString::number(number)
                                                                                    : argument);
    return text;
}

void raiseJetError(int number, const QString &argument)
{
    // As this does not return, a function with a result may end on such a call without a return
    // statement.
    throw VbError(number, jetErrorDescription(number, argument));
}

void raiseStoreError(int number, const QString &file)
{
    // The file goes to the exception and not into the text, since the messages for 3026, 3027 and
    // 3043 have no "|" to hold it.
    throw StoreFailure(number, jetErrorDescription(number), file);
}
