#pragma once

// Character codes (KeyPress) and key codes (KeyDown, KeyUp) as the controls'
// key events carry them.
namespace KeyAscii {
constexpr int CtrlC = 3;
constexpr int Backspace = 8;
constexpr int Enter = 13;
constexpr int CtrlV = 22;
constexpr int CtrlX = 24;
constexpr int Escape = 27;
} // namespace KeyAscii

namespace KeyCode {
constexpr int Up = 38;
constexpr int Down = 40;
constexpr int Delete = 46;
} // namespace KeyCode
