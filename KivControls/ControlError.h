#pragma once

// Run-time errors the controls raise for bad property values, as VbError.
namespace ControlError {
constexpr int InvalidPropertyValue = 380;
constexpr int InvalidArrayIndex = 381;
constexpr int ReadOnly = 383;
constexpr int SetNotPermitted = 387;
} // namespace ControlError

// Throws VbError with the number and its standard text.
[[noreturn]] void RaiseControlError(int number);
