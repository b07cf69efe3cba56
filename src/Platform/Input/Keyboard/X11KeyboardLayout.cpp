#include "Platform/Input/Keyboard/X11KeyboardLayout.h"

#include "Platform/Input/Keyboard/KeyCodeTable.h"
#include "Platform/Input/Keyboard/XkbKeyboardState.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace Platform::Linux {

X11KeyboardLayout::X11KeyboardLayout()
    : X11KeyboardLayout(qgetenv("DISPLAY"))
{
}

X11KeyboardLayout::X11KeyboardLayout(QByteArray displayName)
    : m_displayName(std::move(displayName))
{
}

std::optional<int64_t> X11KeyboardLayout::virtualKeyTyping(uint32_t keysym) const
{
    if (m_displayName.isEmpty())
        return std::nullopt;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(
        xcb_connect(m_displayName.constData(), nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return std::nullopt;
    const xcb_setup_t* setup = xcb_get_setup(connection.get());
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, void (*)(void*)> mapping(
        xcb_get_keyboard_mapping_reply(
            connection.get(), xcb_get_keyboard_mapping(connection.get(), setup->min_keycode, uint8_t(count)), nullptr),
        &std::free);
    if (!mapping)
        return std::nullopt;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    for (int key = 0; key < count; ++key) {
        if (perKey > 0 && symbols[key * perKey] == keysym) {
            const int xKeycode = setup->min_keycode + key;
            if (auto virtualKey = KeyCodeTable::virtualKey(xKeycode - KeyCodeTable::xOffset))
                return virtualKey;
        }
    }
    return std::nullopt;
}

std::optional<int64_t> X11KeyboardLayout::virtualKeyOfNative(quint32 nativeScanCode) const
{
    // An X key event's number is the kernel's plus eight.
    if (nativeScanCode < quint32(KeyCodeTable::xOffset))
        return std::nullopt;
    return KeyCodeTable::virtualKey(int(nativeScanCode) - KeyCodeTable::xOffset);
}

std::optional<char32_t> X11KeyboardLayout::character(int64_t virtualKey) const
{
    const std::optional<int> evdev = KeyCodeTable::evdevCode(virtualKey);
    if (!evdev || m_displayName.isEmpty())
        return std::nullopt;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(
        xcb_connect(m_displayName.constData(), nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return std::nullopt;
    const std::unique_ptr<XkbKeyboardState> keyboard = XkbKeyboardState::open(connection.get());
    if (!keyboard)
        return std::nullopt;
    const char32_t typed = keyboard->unmodifiedCharacter(uint32_t(*evdev + KeyCodeTable::xOffset));
    return typed ? std::optional<char32_t>(typed) : std::nullopt;
}

} // namespace Platform::Linux
