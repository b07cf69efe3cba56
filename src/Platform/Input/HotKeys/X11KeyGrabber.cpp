#include "Platform/Input/HotKeys/X11KeyGrabber.h"

#include "Base/Log/Log.h"
#include "Platform/Input/Tap/X11InputTime.h"

#include <X11/keysym.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

namespace Platform::Linux {

namespace {

template <typename T> using CPointer = std::unique_ptr<T, decltype(&std::free)>;

xcb_window_t rootWindow(xcb_connection_t* connection, int screenNumber)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 1; ++i)
        xcb_screen_next(&screens);
    return screens.data->root;
}

} // namespace

X11KeyGrabber::X11KeyGrabber(xcb_connection_t* connection, int screenNumber)
    : m_connection(connection)
    , m_symbols(xcb_key_symbols_alloc(connection))
    , m_root(rootWindow(connection, screenNumber))
    , m_notifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read)
{
    readModifierMasks();
    QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] { readEvents(); });
    m_keepLimit.setSingleShot(true);
    m_keepLimit.setInterval(1000);
    QObject::connect(&m_keepLimit, &QTimer::timeout, [this] { handHeldKeysToFocus(); });
}

X11KeyGrabber::~X11KeyGrabber()
{
    handHeldKeysToFocus();
    for (const auto& [id, grab] : m_grabs)
        ungrab(grab);
    xcb_flush(m_connection);
    xcb_key_symbols_free(m_symbols);
    xcb_disconnect(m_connection);
}

int X11KeyGrabber::grab(uint32_t id, uint32_t keyCode, uint32_t carbonModifiers)
{
    const auto keysym = X11KeyTable::keysym(keyCode);
    const QList<xcb_keycode_t> keycodes = keysym ? keycodesOf(*keysym) : QList<xcb_keycode_t>();
    if (keycodes.isEmpty())
        return HotKeyBackend::unknownKey;
    const uint16_t modifiers = X11KeyTable::modifiers(carbonModifiers, m_masks);
    // X lets a client grab again what it already holds, so our own hot keys
    // are refused here as another program's would be.
    if (isHeld(keycodes, modifiers))
        return XCB_ACCESS;
    const int status = grabInEveryLockState(keycodes, modifiers);
    if (status == HotKeyBackend::granted)
        m_grabs[id] = Grab{keycodes, modifiers};
    // Checking the grabs read the socket: events may wait in the queue.
    readEvents();
    return status;
}

void X11KeyGrabber::release(uint32_t id)
{
    const auto found = m_grabs.find(id);
    if (found == m_grabs.end())
        return;
    ungrab(found->second);
    m_grabs.erase(found);
    xcb_flush(m_connection);
}

// Every keycode in every lock state, or none: the first refusal undoes the
// grabs that went through and gives its error code.
int X11KeyGrabber::grabInEveryLockState(const QList<xcb_keycode_t>& keycodes, uint16_t modifiers)
{
    QList<Request> requests;
    for (xcb_keycode_t keycode : keycodes) {
        for (uint16_t variant : X11KeyTable::lockVariants(modifiers, m_masks)) {
            const xcb_void_cookie_t cookie = xcb_grab_key_checked(m_connection, 0, m_root, variant, keycode,
                                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_SYNC);
            requests.append({cookie, keycode, variant});
        }
    }
    int status = HotKeyBackend::granted;
    QList<Request> made;
    for (const Request& request : requests) {
        CPointer<xcb_generic_error_t> error(xcb_request_check(m_connection, request.cookie), &std::free);
        if (!error)
            made.append(request);
        else if (status == HotKeyBackend::granted)
            status = error->error_code;
    }
    if (status != HotKeyBackend::granted) {
        for (const Request& request : made)
            xcb_ungrab_key(m_connection, request.keycode, m_root, request.modifiers);
        xcb_flush(m_connection);
    }
    return status;
}

void X11KeyGrabber::ungrab(const Grab& grab)
{
    for (xcb_keycode_t keycode : grab.keycodes)
        for (uint16_t variant : X11KeyTable::lockVariants(grab.modifiers, m_masks))
            xcb_ungrab_key(m_connection, keycode, m_root, variant);
}

bool X11KeyGrabber::isHeld(const QList<xcb_keycode_t>& keycodes, uint16_t modifiers) const
{
    for (const auto& [id, grab] : m_grabs) {
        if (grab.modifiers != modifiers)
            continue;
        for (xcb_keycode_t keycode : keycodes)
            if (grab.keycodes.contains(keycode))
                return true;
    }
    return false;
}

QList<xcb_keycode_t> X11KeyGrabber::keycodesOf(uint32_t keysym) const
{
    QList<xcb_keycode_t> keycodes;
    CPointer<xcb_keycode_t> found(xcb_key_symbols_get_keycode(m_symbols, keysym), &std::free);
    for (xcb_keycode_t* keycode = found.get(); keycode && *keycode != XCB_NO_SYMBOL; ++keycode)
        if (!keycodes.contains(*keycode))
            keycodes.append(*keycode);
    return keycodes;
}

// Finds the modifier bits that hold Super, Alt and Num Lock on this keyboard;
// bits not found keep their usual places.
void X11KeyGrabber::readModifierMasks()
{
    m_masks = X11KeyTable::readModifierMasks(m_connection, m_symbols);
}

void X11KeyGrabber::readEvents()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        handle(event);
        std::free(event);
    }
    if (xcb_connection_has_error(m_connection) && m_notifier.isEnabled()) {
        m_notifier.setEnabled(false);
        Base::Log::shortcut().error("The X display connection was lost; hot keys no longer work");
    }
}

void X11KeyGrabber::handle(const xcb_generic_event_t* event)
{
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return;
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    X11InputTime::note(key->time);
    // Auto-repeat sends a release and a press with one time stamp: a hot
    // key held down counts as one press.
    const bool repeated =
        type == XCB_KEY_PRESS && key->detail == m_lastRelease.keycode && key->time == m_lastRelease.time;
    if (type == XCB_KEY_RELEASE)
        m_lastRelease = {key->detail, key->time};
    if (m_holding) {
        // Another hot key pressed while the keys are held is still a hot key.
        const std::optional<uint32_t> id = type == XCB_KEY_PRESS && !repeated ? grabPressed(*key) : std::nullopt;
        if (id && m_handler)
            m_handler(*id);
        else
            m_heldKeys.append(*key);
        return;
    }
    if (type == XCB_KEY_RELEASE)
        return;
    if (repeated) {
        letKeyboardRun();
        return;
    }
    pressed(*key);
}

std::optional<uint32_t> X11KeyGrabber::grabPressed(const xcb_key_press_event_t& key) const
{
    const uint16_t modifiers = X11KeyTable::withoutLocks(key.state, m_masks);
    for (const auto& [id, grab] : m_grabs) {
        if (grab.modifiers == modifiers && grab.keycodes.contains(key.detail))
            return id;
    }
    return std::nullopt;
}

void X11KeyGrabber::pressed(const xcb_key_press_event_t& key)
{
    const std::optional<uint32_t> id = grabPressed(key);
    if (!id) {
        letKeyboardRun();
        return;
    }
    m_holding = m_handler && holdKeyboard(key.time, XCB_GRAB_MODE_ASYNC);
    if (!m_holding)
        letKeyboardRun();
    if (m_handler)
        m_handler(*id);
    if (m_holding)
        // Runs after what the handler queued: a window it opened has asked to
        // keep the keys by then.
        QMetaObject::invokeMethod(&m_notifier, [this] { letUnkeptKeysGo(); }, Qt::QueuedConnection);
}

// An active grab of the whole keyboard on the root; with `keyboardMode` sync
// the keyboard stays frozen, so later keys wait in the server.
bool X11KeyGrabber::holdKeyboard(xcb_timestamp_t time, uint8_t keyboardMode)
{
    const xcb_grab_keyboard_cookie_t cookie =
        xcb_grab_keyboard(m_connection, 0, m_root, time, XCB_GRAB_MODE_ASYNC, keyboardMode);
    CPointer<xcb_grab_keyboard_reply_t> reply(xcb_grab_keyboard_reply(m_connection, cookie, nullptr), &std::free);
    if (keyboardMode == XCB_GRAB_MODE_ASYNC)
        letKeyboardRun();
    return reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
}

// Thaws the keyboard frozen by a press of a passively grabbed key.
void X11KeyGrabber::letKeyboardRun()
{
    xcb_allow_events(m_connection, XCB_ALLOW_ASYNC_KEYBOARD, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
}

void X11KeyGrabber::keepHeldKeys()
{
    if (!m_holding || m_kept)
        return;
    m_kept = true;
    m_keepLimit.start();
}

void X11KeyGrabber::letUnkeptKeysGo()
{
    if (m_holding && !m_kept)
        handHeldKeysToFocus();
}

void X11KeyGrabber::handHeldKeysToFocus()
{
    if (!m_holding)
        return;
    CPointer<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr), &std::free);
    // With no window focused there is nobody to hand the keys to.
    const bool toWindow = focus && focus->focus != XCB_NONE && focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT;
    if (!toWindow)
        m_heldKeys.clear();
    handHeldKeysTo(toWindow ? focus->focus : m_root);
}

void X11KeyGrabber::handHeldKeysTo(xcb_window_t window)
{
    if (!m_holding)
        return;
    // Freezing the keyboard first, then reading everything delivered up to
    // the freeze, lets no key typed from here on overtake the held ones.
    holdKeyboard(XCB_CURRENT_TIME, XCB_GRAB_MODE_SYNC);
    readEvents();
    m_holding = false;
    m_kept = false;
    m_keepLimit.stop();
    for (xcb_key_press_event_t key : std::exchange(m_heldKeys, {})) {
        key.event = window;
        key.child = XCB_NONE;
        key.same_screen = 1;
        // An empty mask sends it to the client that made the window.
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&key));
    }
    xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
}

} // namespace Platform::Linux
