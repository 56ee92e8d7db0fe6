#pragma once

#include <QtGlobal>

#include <vector>

struct xcb_connection_t;

// What a key typed under X11 types, read from the X server's own keyboard
// map (its core map: the keys' symbols by group and level, the modifier
// that is Num Lock), as a toolkit reads it: the character (Ctrl with a
// letter types its control character), or none. Read once, and again when
// the server says the map changed.
class X11KeyText {
public:
    static constexpr quint32 F1 = 0xffbe;

    explicit X11KeyText(xcb_connection_t *connection);

    // The key symbol of the key `code` with the modifiers and group of
    // `state` (the key event's), 0 for none.
    quint32 SymbolOf(quint32 code, quint32 state);
    // The character it types: a Unicode code point, 0 for none.
    quint32 Typed(quint32 code, quint32 state);
    // The server's map changed (a MappingNotify).
    void MapChanged() { m_loaded = false; }

    // The key symbol of the key, as the core rules choose it from `symbols`
    // (its symbols as the server lists them, group by group).
    static quint32 Symbol(const quint32 *symbols, int count, quint32 state, quint32 numLockMask);
    // The character a key symbol types, 0 for none.
    static quint32 Character(quint32 symbol);

private:
    void Load();

    xcb_connection_t *m_connection;
    bool m_loaded = false;
    quint32 m_firstCode = 0;
    int m_perCode = 0;
    std::vector<quint32> m_symbols; // m_perCode a key, from m_firstCode
    quint32 m_numLockMask = 0;
};
