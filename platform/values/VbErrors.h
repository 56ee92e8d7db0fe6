#pragma once

// The run-time errors the value conversions raise, as VbError.
[[noreturn]] void RaiseInvalidProcedureCall(); // 5
[[noreturn]] void RaiseOverflow();             // 6
[[noreturn]] void RaiseDivisionByZero();       // 11
[[noreturn]] void RaiseTypeMismatch();         // 13
[[noreturn]] void RaiseObjectNotSet();         // 91
[[noreturn]] void RaiseInvalidUseOfNull();     // 94
