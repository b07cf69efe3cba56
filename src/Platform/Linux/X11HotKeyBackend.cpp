#include "Platform/Linux/X11HotKeyBackend.h"

#include "Core/Log.h"
#include "Platform/Linux/X11KeyTable.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QList>
#include <QSocketNotifier>

#include <cstdlib>
#include <map>
#include <optional>

namespace Platform::Linux {

namespace {

struct Grab {
    QList<xcb_keycode_t> keycodes;
    uint16_t modifiers = 0;
};

template <typename T> using CPointer = std::unique_ptr<T, decltype(&std::free)>;

} // namespace

// One open connection with the grabs made over it.
class X11HotKeyBackend::Connection {
public:
    Connection(xcb_connection_t* connection, int screenNumber, const PressHandler* handler)
        : m_connection(connection)
        , m_symbols(xcb_key_symbols_alloc(connection))
        , m_root(rootWindow(connection, screenNumber))
        , m_handler(handler)
        , m_notifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read)
    {
        readModifierMasks();
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] { readEvents(); });
    }

    ~Connection()
    {
        for (const auto& [id, grab] : m_grabs)
            ungrab(grab.keycodes, grab.modifiers);
        xcb_flush(m_connection);
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }

    int grab(uint32_t id, uint32_t keyCode, uint32_t carbonModifiers)
    {
        const auto keysym = X11KeyTable::keysym(keyCode);
        const QList<xcb_keycode_t> keycodes = keysym ? keycodesOf(*keysym) : QList<xcb_keycode_t>();
        if (keycodes.isEmpty())
            return unknownKey;
        const uint16_t modifiers = X11KeyTable::modifiers(carbonModifiers, m_masks);
        // X lets a client grab again what it already holds, so our own hot
        // keys are refused here as another program's would be.
        if (isHeld(keycodes, modifiers))
            return XCB_ACCESS;
        const int status = grabEverywhere(keycodes, modifiers);
        if (status == granted)
            m_grabs[id] = Grab{keycodes, modifiers};
        readEvents();
        return status;
    }

    void release(uint32_t id)
    {
        const auto found = m_grabs.find(id);
        if (found == m_grabs.end())
            return;
        ungrab(found->second.keycodes, found->second.modifiers);
        m_grabs.erase(found);
        xcb_flush(m_connection);
    }

private:
    struct Request {
        xcb_void_cookie_t cookie;
        xcb_keycode_t keycode;
        uint16_t modifiers;
    };

    static xcb_window_t rootWindow(xcb_connection_t* connection, int screenNumber)
    {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screens.rem > 1; ++i)
            xcb_screen_next(&screens);
        return screens.data->root;
    }

    // Grabs every keycode in every lock state, or none of them: the first
    // refusal undoes the grabs that went through and gives its error code.
    int grabEverywhere(const QList<xcb_keycode_t>& keycodes, uint16_t modifiers)
    {
        QList<Request> requests;
        for (xcb_keycode_t keycode : keycodes) {
            for (uint16_t variant : X11KeyTable::lockVariants(modifiers, m_masks)) {
                const xcb_void_cookie_t cookie = xcb_grab_key_checked(
                    m_connection, 0, m_root, variant, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
                requests.append({cookie, keycode, variant});
            }
        }
        int status = granted;
        QList<Request> made;
        for (const Request& request : requests) {
            CPointer<xcb_generic_error_t> error(xcb_request_check(m_connection, request.cookie), &std::free);
            if (!error)
                made.append(request);
            else if (status == granted)
                status = error->error_code;
        }
        if (status != granted) {
            for (const Request& request : made)
                xcb_ungrab_key(m_connection, request.keycode, m_root, request.modifiers);
            xcb_flush(m_connection);
        }
        return status;
    }

    void ungrab(const QList<xcb_keycode_t>& keycodes, uint16_t modifiers)
    {
        for (xcb_keycode_t keycode : keycodes)
            for (uint16_t variant : X11KeyTable::lockVariants(modifiers, m_masks))
                xcb_ungrab_key(m_connection, keycode, m_root, variant);
    }

    bool isHeld(const QList<xcb_keycode_t>& keycodes, uint16_t modifiers) const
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

    QList<xcb_keycode_t> keycodesOf(uint32_t keysym) const
    {
        QList<xcb_keycode_t> keycodes;
        CPointer<xcb_keycode_t> found(xcb_key_symbols_get_keycode(m_symbols, keysym), &std::free);
        for (xcb_keycode_t* keycode = found.get(); keycode && *keycode != XCB_NO_SYMBOL; ++keycode)
            if (!keycodes.contains(*keycode))
                keycodes.append(*keycode);
        return keycodes;
    }

    // Finds the modifier bits that hold Super, Alt and Num Lock on this
    // keyboard; bits not found keep their usual places.
    void readModifierMasks()
    {
        const xcb_get_modifier_mapping_cookie_t cookie = xcb_get_modifier_mapping(m_connection);
        CPointer<xcb_get_modifier_mapping_reply_t> reply(
            xcb_get_modifier_mapping_reply(m_connection, cookie, nullptr), &std::free);
        if (!reply)
            return;
        const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(reply.get());
        const int perModifier = reply->keycodes_per_modifier;
        std::optional<uint16_t> super, alt, numLock;
        for (int modifier = 0; modifier < 8; ++modifier) {
            const uint16_t mask = uint16_t(1 << modifier);
            for (int i = 0; i < perModifier; ++i) {
                const xcb_keycode_t keycode = keycodes[modifier * perModifier + i];
                for (int column = 0; keycode != 0 && column < 4; ++column) {
                    const xcb_keysym_t keysym = xcb_key_symbols_get_keysym(m_symbols, keycode, column);
                    if (!super && (keysym == XK_Super_L || keysym == XK_Super_R))
                        super = mask;
                    if (!alt && (keysym == XK_Alt_L || keysym == XK_Alt_R))
                        alt = mask;
                    if (!numLock && keysym == XK_Num_Lock)
                        numLock = mask;
                }
            }
        }
        m_masks.super = super.value_or(m_masks.super);
        m_masks.alt = alt.value_or(m_masks.alt);
        m_masks.numLock = numLock.value_or(m_masks.numLock);
    }

    void readEvents()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            handle(event);
            std::free(event);
        }
        if (xcb_connection_has_error(m_connection) && m_notifier.isEnabled()) {
            m_notifier.setEnabled(false);
            Log::shortcut().error("The X display connection was lost; hot keys no longer work");
        }
    }

    void handle(const xcb_generic_event_t* event)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_KEY_RELEASE) {
            const auto* key = reinterpret_cast<const xcb_key_release_event_t*>(event);
            m_lastRelease = {key->detail, key->time};
        } else if (type == XCB_KEY_PRESS) {
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
            // Auto-repeat sends a release and a press with one time stamp:
            // holding a hot key down counts as one press.
            if (key->detail == m_lastRelease.keycode && key->time == m_lastRelease.time)
                return;
            pressed(key->detail, X11KeyTable::withoutLocks(key->state, m_masks));
        }
    }

    void pressed(xcb_keycode_t keycode, uint16_t modifiers) const
    {
        for (const auto& [id, grab] : m_grabs) {
            if (grab.modifiers == modifiers && grab.keycodes.contains(keycode)) {
                if (*m_handler)
                    (*m_handler)(id);
                return;
            }
        }
    }

    xcb_connection_t* m_connection;
    xcb_key_symbols_t* m_symbols;
    xcb_window_t m_root;
    const PressHandler* m_handler;
    X11KeyTable::ModifierMasks m_masks;
    QSocketNotifier m_notifier;
    std::map<uint32_t, Grab> m_grabs;
    struct {
        xcb_keycode_t keycode = 0;
        xcb_timestamp_t time = 0;
    } m_lastRelease;
};

X11HotKeyBackend::X11HotKeyBackend(QByteArray display)
    : m_display(std::move(display))
{
}

X11HotKeyBackend::~X11HotKeyBackend() = default;

bool X11HotKeyBackend::installPressHandler(PressHandler handler)
{
    if (!connection())
        return false;
    m_handler = std::move(handler);
    return true;
}

int X11HotKeyBackend::grab(uint32_t id, uint32_t keyCode, uint32_t carbonModifiers)
{
    Connection* x = connection();
    return x ? x->grab(id, keyCode, carbonModifiers) : unavailable;
}

void X11HotKeyBackend::release(uint32_t id)
{
    if (m_connection)
        m_connection->release(id);
}

// Connects once, at first use; a session without an X display stays without.
X11HotKeyBackend::Connection* X11HotKeyBackend::connection()
{
    if (m_connectionTried)
        return m_connection.get();
    m_connectionTried = true;
    int screenNumber = 0;
    xcb_connection_t* connection =
        xcb_connect(m_display.isEmpty() ? nullptr : m_display.constData(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        Log::shortcut().notice("No X display; global hot keys are unavailable");
        return nullptr;
    }
    m_connection = std::make_unique<Connection>(connection, screenNumber, &m_handler);
    return m_connection.get();
}

} // namespace Platform::Linux
