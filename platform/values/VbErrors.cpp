/*
 * Pairs each error number with its text in one place; every function throws a VbError and never
 * returns, so code after a guarded call can rely on the tested condition.
 */
#include "platform/values/VbErrors.h"

#include "platform/values/VbError.h"

void RaiseInvalidProcedureCall() { throw VbError(5, QStringLiteral("Invalid procedure call or argument")); }
void RaiseOverflow() { throw VbError(6, QStringLiteral("Overflow")); }
void RaiseDivisionByZero() { throw VbError(11, QStringLiteral("Division by zero")); }
void RaiseTypeMismatch() { throw VbError(13, QStringLiteral("Type mismatch")); }
void RaiseObjectNotSet() { throw VbError(91, QStringLiteral("Object variable or With block variable not set")); }
void RaiseInvalidUseOfNull() { throw VbError(94, QStringLiteral("Invalid use of Null")); }
