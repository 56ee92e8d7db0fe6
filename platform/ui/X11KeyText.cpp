/*
 * Turns a key code and its event's state into a character in two steps: SymbolOf picks a key
 * symbol from a cached copy of the server's map, and Character maps that symbol to a code point.
 * The first lookup after construction or MapChanged fills the cache through Load, which waits for
 * the server's replies. Symbol and Character depend on their arguments alone and need no
 * connection.
 */
#include "platform/ui/X11KeyText.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

constexpr quint32 NumLockSymbol = 0xff7f;

bool IsKeypad(quint32 symbol) { return symbol >= 0xff80 && symbol <= 0xffbd; }

// A Latin-1 letter's two cases (others: the symbol itself, twice).
void Cases(quint32 symbol, quint32 &lower, quint32 &upper)
{
    lower = upper = symbol;
    // 0xf7 and 0xd7 are the division and multiplication signs, which lie among the letters but
    // have no case.
    if ((symbol >= 'a' && symbol <= 'z') || (symbol >= 0xe0 && symbol <= 0xfe && symbol != 0xf7))
        upper = symbol - 0x20;
    else if ((symbol >= 'A' && symbol <= 'Z') || (symbol >= 0xc0 && symbol <= 0xde && symbol != 0xd7))
        lower = symbol + 0x20;
}

quint32 Upper(quint32 symbol)
{
    quint32 lower = 0, upper = 0;
    Cases(symbol, lower, upper);
    return upper;
}

} // namespace

X11KeyText::X11KeyText(xcb_connection_t *connection) : m_connection(connection) {}

// The core rules: two symbols a group (the group XKB keeps in the state's
// bits 13 and 14); a lone letter stands for its two cases; with Num Lock a
// keypad key takes its second symbol, Shift its first; else Shift takes the
// second, Caps Lock a letter's capital.
quint32 X11KeyText::Symbol(const quint32 *symbols, int count, quint32 state, quint32 numLockMask)
{
    int group = int((state >> 13) & 3);
    const auto at = [&](int index) { return index < count ? symbols[index] : 0u; };
    // A group without symbols falls back to the first. Reading past the end gives 0, so a key that
    // lists too few symbols for its group lands here too.
    if (at(2 * group) == 0 && at(2 * group + 1) == 0)
        group = 0;
    quint32 first = at(2 * group);
    quint32 second = at(2 * group + 1);
    // The symbol goes in by value, so `first` can also receive the result: a lone 'A' becomes the
    // pair 'a', 'A', and a lone '1' stays '1' with Shift.
    if (second == 0)
        Cases(first, first, second);
    const bool shift = state & XCB_MOD_MASK_SHIFT;
    const bool lock = state & XCB_MOD_MASK_LOCK;
    if ((state & numLockMask) && IsKeypad(second))
        return shift ? first : second;
    if (!shift)
        return lock ? Upper(first) : first;
    return lock ? Upper(second) : second;
}

quint32 X11KeyText::Character(quint32 symbol)
{
    if ((symbol >= 0x20 && symbol <= 0x7e) || (symbol >= 0xa0 && symbol <= 0xff))
        return symbol;
    // Unicode symbols are the code point plus 0x01000000: 0x010020ac gives 0x20ac, the euro sign.
    if (symbol >= 0x01000100 && symbol <= 0x0110ffff)
        return symbol - 0x01000000;
    if (symbol >= 0xffb0 && symbol <= 0xffb9) // the keypad's digits
        return '0' + (symbol - 0xffb0);
    switch (symbol) {
    case 0xff08: return 8;     // BackSpace
    case 0xff09: case 0xff89: return 9;   // Tab
    case 0xff0d: case 0xff8d: return 13;  // Return, the keypad's Enter
    case 0xff1b: return 27;    // Escape
    case 0xffff: return 127;   // Delete
    case 0xff80: return ' ';
    case 0xffaa: return '*';
    case 0xffab: return '+';
    case 0xffac: return ',';
    case 0xffad: return '-';
    case 0xffae: return '.';
    case 0xffaf: return '/';
    case 0xffbd: return '=';
    default: return 0;
    }
}

quint32 X11KeyText::SymbolOf(quint32 code, quint32 state)
{
    if (!m_loaded)
        Load();
    // A code below the first would wrap around in the unsigned subtraction; m_perCode is 0 when no
    // map could be read.
    if (code < m_firstCode || m_perCode <= 0)
        return 0;
    // With 8 as the first code and 7 symbols a key, code 38 starts at index 210.
    const std::size_t at = std::size_t(code - m_firstCode) * std::size_t(m_perCode);
    if (at + std::size_t(m_perCode) > m_symbols.size())
        return 0;
    return Symbol(&m_symbols[at], m_perCode, state, m_numLockMask);
}

quint32 X11KeyText::Typed(quint32 code, quint32 state)
{
    // Shift is already applied here, yet Ctrl+C gives 3 either way, as 'c' (0x63) and 'C' (0x43)
    // share their low five bits.
    quint32 typed = Character(SymbolOf(code, state));
    // Ctrl with a letter (or @ [ \ ] ^ _) types its control character.
    if ((state & XCB_MOD_MASK_CONTROL) && typed >= 0x40 && typed < 0x80 && typed != 0x60)
        typed &= 0x1f;
    return typed;
}

void X11KeyText::Load()
{
    // Set before asking, so that a failed request is not repeated at each key; keys then type
    // nothing until MapChanged.
    m_loaded = true;
    m_symbols.clear();
    m_perCode = 0;
    m_numLockMask = 0;
    if (!m_connection)
        return;
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    m_firstCode = setup->min_keycode;
    const int codes = int(setup->max_keycode) - int(setup->min_keycode) + 1;
    xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, quint8(codes)), nullptr);
    if (!map)
        return;
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(map);
    m_symbols.assign(symbols, symbols + xcb_get_keyboard_mapping_keysyms_length(map));
    m_perCode = map->keysyms_per_keycode;
    // `symbols` points into the reply, so the copy has to be made before this.
    std::free(map);

    xcb_get_modifier_mapping_reply_t *modifiers =
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr);
    if (!modifiers)
        return;
    const xcb_keycode_t *keys = xcb_get_modifier_mapping_keycodes(modifiers);
    const int perModifier = modifiers->keycodes_per_modifier;
    // The row number is the modifier's bit in an event's state: Num Lock in row 4 (Mod2) gives the
    // mask 0x10.
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int k = 0; k < perModifier; ++k) {
            const xcb_keycode_t key = keys[modifier * perModifier + k];
            // Unused slots hold key code 0, which falls below the first code.
            if (key < m_firstCode || m_perCode <= 0)
                continue;
            const std::size_t at = std::size_t(key - m_firstCode) * std::size_t(m_perCode);
            for (int s = 0; s < m_perCode && at + std::size_t(s) < m_symbols.size(); ++s)
                if (m_symbols[at + std::size_t(s)] == NumLockSymbol)
                    m_numLockMask |= 1u << modifier;
        }
    }
    std::free(modifiers);
}
