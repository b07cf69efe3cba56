#pragma once

#include <cstdint>
#include <memory>

struct xcb_connection_t;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace Platform::Linux {

// The core keyboard's keymap and modifier state as the X server keeps them,
// followed through XKB events on one connection, so the character a key
// press types can be told without the text a focused window receives.
class XkbKeyboardState {
public:
    // Nothing when the server lacks XKB or its keymap cannot be read.
    static std::unique_ptr<XkbKeyboardState> open(xcb_connection_t* connection);
    ~XkbKeyboardState();

    // Follows a keymap or state change; false when the event is not XKB's.
    bool handle(const void* event);
    // What the key with this X keycode types now; 0 for none, and for dead
    // keys, which type only with the next key.
    char32_t character(uint32_t xKeycode) const;
    // What it types in the current group with no modifier held; 0 likewise.
    char32_t unmodifiedCharacter(uint32_t xKeycode) const;

private:
    XkbKeyboardState(xcb_connection_t* connection, xkb_context* context, int32_t deviceID, uint8_t firstEvent);
    bool reloadKeymap();

    xcb_connection_t* m_connection;
    xkb_context* m_context;
    int32_t m_deviceID;
    uint8_t m_firstEvent;
    xkb_keymap* m_keymap = nullptr;
    xkb_state* m_state = nullptr;
};

} // namespace Platform::Linux
