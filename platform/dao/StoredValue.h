#pragma once

#include "platform/dao/DaoEnums.h"
#include "platform/values/Variant.h"

#include <QString>
#include <QStringView>

struct sqlite3_stmt;
struct sqlite3_value;
struct sqlite3_context;

// How a value of each field type is held in SQLite: Yes/No as INTEGER -1/0,
// Currency as REAL (read back rounded to 1/10,000; an amount a real cannot
// hold to the ten-thousandth is refused), Date/Time as ISO-8601
// text, text and memo as TEXT, numbers as INTEGER or REAL.
namespace StoredValue {

// "yyyy-MM-dd", followed by " HH:mm:ss" when the time of day is not midnight.
QString dateText(double serial);
// Reads dateText's form (a "T" may separate date and time); false otherwise.
bool parseDateText(QStringView text, double *serial);

// The field type a column's declared type names; 0 when it names none.
int typeFromDeclared(const char *declared);
// The declared type a column of the field type is created with.
QString declaredType(DataTypeEnum type);
bool isTextType(int type);

// The value made fit for a column of the type: raises 3421 when it cannot be
// converted and 3349 when a number is out of the type's range. Empty is Null.
Variant coerce(const Variant &value, DataTypeEnum type);

// Binds a value by its own type (Boolean -1/0, Currency real, Date text) and
// returns SQLite's result code. A Currency amount that a real cannot hold to
// the ten-thousandth raises 3349 rather than being stored changed.
int bind(sqlite3_stmt *stmt, int index, const Variant &value);
// Reads a column as a field of the type; type 0 takes the stored kind.
Variant read(sqlite3_stmt *stmt, int column, int type);
// A function argument; text in dateText's form is read as a Date.
Variant fromArgument(sqlite3_value *value);
void setResult(sqlite3_context *context, const Variant &value);

} // namespace StoredValue
