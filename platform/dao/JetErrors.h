#pragma once

#include <QString>

// The engine's error numbers that this layer raises (as VbError).
namespace JetError {
constexpr int Reserved = 3000;
constexpr int InvalidArgument = 3001;
constexpr int ExclusivelyLocked = 3006;
constexpr int NoCurrentRecord = 3021;
constexpr int UpdateWithoutEdit = 3020;
constexpr int DuplicateValue = 3022;
constexpr int FileNotFound = 3024;
constexpr int DiskFull = 3026;
constexpr int ReadOnly = 3027;
constexpr int NoTransaction = 3034;
constexpr int ResourceExceeded = 3035;
constexpr int DiskError = 3043;
constexpr int InvalidPath = 3044;
constexpr int FileInUse = 3045;
constexpr int DatabaseDamaged = 3049;
constexpr int CannotOpenFile = 3051;
constexpr int TooFewParameters = 3061;
constexpr int CannotExecuteSelect = 3065;
constexpr int UnknownFieldName = 3070;
constexpr int SyntaxError = 3075;
constexpr int TableNotFound = 3078;
constexpr int AmbiguousField = 3079;
constexpr int FieldNotUpdatable = 3164;
constexpr int RecordDeleted = 3167;
constexpr int DatabaseExists = 3204;
constexpr int CurrentlyLocked = 3218;
constexpr int InvalidOperation = 3219;
constexpr int NotSupported = 3251;
constexpr int BadBookmark = 3159;
constexpr int UnknownAppendField = 3127;
constexpr int ValidationRule = 3317;
constexpr int ItemNotFound = 3265;
constexpr int NumericOverflow = 3349;
constexpr int ObjectClosed = 3420;
constexpr int TypeConversion = 3421;
constexpr int NeedsRepair = 3428;
} // namespace JetError

// The engine's text for an error number; "|" stands for the argument.
QString jetErrorDescription(int number, const QString &argument = QString());

// Throws VbError with the number and its description.
[[noreturn]] void raiseJetError(int number, const QString &argument = QString());

// Throws a failed store (StoreFailure) of the number, naming the
// file the engine could not write: its disk full (3026), the file not
// writable (3027), the disk failing (3043).
[[noreturn]] void raiseStoreError(int number, const QString &file);
