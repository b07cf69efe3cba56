#pragma once

#include <QList>

#include <cstdint>
#include <optional>

struct xcb_connection_t;
typedef struct _XCBKeySymbols xcb_key_symbols_t;

namespace Platform::Linux {

// From the stored numbering of keys and modifier bits to X's: each stored key
// code names a key by its place on a US keyboard and becomes the keysym that
// key types there; Command becomes Super, Option Alt.
class X11KeyTable {
public:
    // Which X modifier bits Super, Alt and Num Lock sit on; zero when the
    // keyboard has none.
    struct ModifierMasks {
        uint16_t super = 1 << 6; // Mod4
        uint16_t alt = 1 << 3;   // Mod1
        uint16_t numLock = 1 << 4; // Mod2
    };

    // The keyboard's masks as the server maps them now; a modifier it has no
    // key for keeps the usual bit.
    static ModifierMasks readModifierMasks(xcb_connection_t* connection, xcb_key_symbols_t* symbols);
    // The stored shortcuts' modifier bits held in an X modifier state.
    static uint32_t carbonModifiers(uint16_t state, const ModifierMasks& masks);

    static std::optional<uint32_t> keysym(uint32_t keyCode);
    static uint16_t modifiers(uint32_t carbonModifiers, const ModifierMasks& masks);
    // The modifier states a grab must cover so that Caps Lock and Num Lock do
    // not stop the hot key: with and without each.
    static QList<uint16_t> lockVariants(uint16_t modifiers, const ModifierMasks& masks);
    // A pressed key's modifier state with Caps Lock, Num Lock and the pointer
    // buttons taken out.
    static uint16_t withoutLocks(uint16_t state, const ModifierMasks& masks);
};

} // namespace Platform::Linux
