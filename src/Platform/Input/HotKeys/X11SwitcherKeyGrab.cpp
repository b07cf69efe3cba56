#include "Platform/Input/HotKeys/X11SwitcherKeyGrab.h"

#include "Platform/Desktop/X11DisplayConnection.h"
#include "Platform/Input/Keyboard/KeyCodeTable.h"
#include "Platform/Input/ModifierFlags.h"
#include "Platform/Input/Tap/X11InputTime.h"
#include "Platform/Input/Keyboard/X11KeyTable.h"

#include <QSocketNotifier>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

namespace Platform::Linux {

namespace {

template <typename T> using SwitcherXcbReply = std::unique_ptr<T, decltype(&std::free)>;

X11KeyTable::ModifierMasks switcherMasks(uint16_t alt, uint16_t super, uint16_t numLock)
{
    X11KeyTable::ModifierMasks masks;
    masks.alt = alt;
    masks.super = super;
    masks.numLock = numLock;
    return masks;
}

uint16_t xModifiersOf(uint64_t flags, uint16_t alt, uint16_t super)
{
    uint16_t state = 0;
    if (flags & ModifierFlags::shift)
        state |= XCB_MOD_MASK_SHIFT;
    if (flags & ModifierFlags::control)
        state |= XCB_MOD_MASK_CONTROL;
    if (flags & ModifierFlags::option)
        state |= alt;
    if (flags & ModifierFlags::command)
        state |= super;
    return state;
}

} // namespace

X11SwitcherKeyGrab::X11SwitcherKeyGrab(QObject* parent)
    : X11SwitcherKeyGrab(qgetenv("DISPLAY"), parent)
{
}

X11SwitcherKeyGrab::X11SwitcherKeyGrab(QByteArray displayName, QObject* parent)
    : SwitcherKeyGrab(parent), m_display(std::move(displayName))
{
}

X11SwitcherKeyGrab::~X11SwitcherKeyGrab()
{
    if (!m_connection)
        return;
    delete m_notifier;
    releaseKeyboard();
    ungrabAll();
    xcb_flush(m_connection);
    xcb_key_symbols_free(m_symbols);
}

bool X11SwitcherKeyGrab::connect()
{
    if (m_connection)
        return !xcb_connection_has_error(m_connection);
    if (!m_display.ensureConnected())
        return false;
    m_connection = m_display.connection();
    m_root = m_display.root();
    m_symbols = xcb_key_symbols_alloc(m_connection);
    readModifiers();
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
    QObject::connect(m_notifier, &QSocketNotifier::activated, this, &X11SwitcherKeyGrab::readEvents);
    return true;
}

void X11SwitcherKeyGrab::readModifiers()
{
    SwitcherXcbReply<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr), &std::free);
    if (!reply)
        return;
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        const uint16_t mask = uint16_t(1 << modifier);
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t keycode = keycodes[modifier * perModifier + i];
            if (keycode == 0)
                continue;
            m_modifierOfKey.insert(keycode, mask);
            const xcb_keysym_t keysym = xcb_key_symbols_get_keysym(m_symbols, keycode, 0);
            if (keysym == XK_Alt_L || keysym == XK_Alt_R)
                m_alt = mask;
            else if (keysym == XK_Super_L || keysym == XK_Super_R)
                m_super = mask;
            else if (keysym == XK_Num_Lock)
                m_numLock = mask;
        }
    }
}

bool X11SwitcherKeyGrab::setTriggers(const QList<Trigger>& triggers)
{
    if (triggers == m_triggers && !m_refused)
        return true;
    if (!connect())
        return triggers.isEmpty();
    releaseKeyboard();
    ungrabAll();
    m_triggers = triggers;
    m_refused = false;
    const X11KeyTable::ModifierMasks masks = switcherMasks(m_alt, m_super, m_numLock);
    QList<std::pair<xcb_void_cookie_t, Grab>> asked;
    for (const Trigger& trigger : triggers) {
        const std::optional<uint32_t> keysym = X11KeyTable::keysym(uint32_t(trigger.keyCode));
        SwitcherXcbReply<xcb_keycode_t> keycodes(keysym ? xcb_key_symbols_get_keycode(m_symbols, *keysym) : nullptr,
                                                 &std::free);
        const uint16_t chord = xModifiersOf(trigger.flags, m_alt, m_super);
        // The chord also opens with Shift added, to go backwards.
        QList<uint16_t> chords{chord};
        if (!(chord & XCB_MOD_MASK_SHIFT))
            chords.append(chord | XCB_MOD_MASK_SHIFT);
        for (xcb_keycode_t* keycode = keycodes.get(); keycode && *keycode != XCB_NO_SYMBOL; ++keycode)
            for (uint16_t modifiers : chords)
                for (uint16_t variant : X11KeyTable::lockVariants(modifiers, masks))
                    asked.append({xcb_grab_key_checked(m_connection, 0, m_root, variant, *keycode, XCB_GRAB_MODE_ASYNC,
                                                       XCB_GRAB_MODE_ASYNC),
                                  Grab{*keycode, variant}});
    }
    for (const auto& [cookie, grab] : asked) {
        SwitcherXcbReply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie), &std::free);
        if (error)
            m_refused = true;
        else
            m_grabs.append(grab);
    }
    // Another program holds a chord: it keeps it, and none of ours stays.
    if (m_refused)
        ungrabAll();
    xcb_flush(m_connection);
    return !m_refused;
}

void X11SwitcherKeyGrab::ungrabAll()
{
    for (const Grab& grab : std::exchange(m_grabs, {}))
        xcb_ungrab_key(m_connection, grab.keycode, m_root, grab.modifiers);
}

void X11SwitcherKeyGrab::releaseKeyboard()
{
    if (!m_connection || !m_holding)
        return;
    m_holding = false;
    xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
}

void X11SwitcherKeyGrab::readEvents()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        handle(event->response_type & 0x7f, event);
        std::free(event);
    }
    if (xcb_connection_has_error(m_connection))
        m_notifier->setEnabled(false);
}

uint64_t X11SwitcherKeyGrab::flagsOf(uint16_t state) const
{
    uint64_t flags = 0;
    if (state & XCB_MOD_MASK_SHIFT)
        flags |= ModifierFlags::shift;
    if (state & XCB_MOD_MASK_CONTROL)
        flags |= ModifierFlags::control;
    if (state & m_alt)
        flags |= ModifierFlags::option;
    if (state & m_super)
        flags |= ModifierFlags::command;
    if (state & XCB_MOD_MASK_LOCK)
        flags |= ModifierFlags::capsLock;
    return flags;
}

void X11SwitcherKeyGrab::handle(uint8_t type, const void* event)
{
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return;
    const auto* key = static_cast<const xcb_key_press_event_t*>(event);
    X11InputTime::note(key->time);
    const bool press = type == XCB_KEY_PRESS;
    if (press && !m_holding) {
        // A chord's press: keep the keyboard past the key's release.
        SwitcherXcbReply<xcb_grab_keyboard_reply_t> grabbed(
            xcb_grab_keyboard_reply(m_connection,
                                    xcb_grab_keyboard(m_connection, 0, m_root, key->time, XCB_GRAB_MODE_ASYNC,
                                                      XCB_GRAB_MODE_ASYNC),
                                    nullptr),
            &std::free);
        m_holding = grabbed && grabbed->status == XCB_GRAB_STATUS_SUCCESS;
    }
    const std::optional<int64_t> virtualKey = KeyCodeTable::virtualKey(int(key->detail) - KeyCodeTable::xOffset);
    // The state is the one before the event; a modifier key changes it.
    uint16_t state = key->state;
    const uint16_t ownModifier = m_modifierOfKey.value(key->detail);
    state = press ? uint16_t(state | ownModifier) : uint16_t(state & ~ownModifier);
    KeyEvent keyEvent;
    keyEvent.kind = ownModifier ? KeyEvent::Kind::flagsChanged
                                : (press ? KeyEvent::Kind::keyDown : KeyEvent::Kind::keyUp);
    keyEvent.keyCode = virtualKey.value_or(-1);
    keyEvent.flags = flagsOf(state);
    keyEvent.timestamp = uint64_t(key->time) * 1'000'000;
    keyEvent.serverTime = key->time;
    const Verdict verdict = m_receiver ? m_receiver(keyEvent) : Verdict{true, false};
    if (!verdict.keepKeyboard)
        releaseKeyboard();
    // A passed key reaches the window in front only once the keyboard is
    // free; typed again, it arrives there as the person typed it.
    if (verdict.pass && !m_holding && keyEvent.kind != KeyEvent::Kind::flagsChanged) {
        xcb_test_fake_input(m_connection, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, key->detail, XCB_CURRENT_TIME,
                            XCB_NONE, 0, 0, 0);
        xcb_flush(m_connection);
    }
}

} // namespace Platform::Linux
