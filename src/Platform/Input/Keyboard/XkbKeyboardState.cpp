#include "Platform/Input/Keyboard/XkbKeyboardState.h"

#include <xcb/xcb.h>
// The XKB protocol header names a member `explicit`.
#define explicit xkbExplicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>

namespace Platform::Linux {

namespace {

constexpr uint16_t followedEvents = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY
    | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
constexpr uint16_t followedMapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS
    | XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS
    | XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
constexpr uint16_t followedStateParts = XCB_XKB_STATE_PART_MODIFIER_BASE | XCB_XKB_STATE_PART_MODIFIER_LATCH
    | XCB_XKB_STATE_PART_MODIFIER_LOCK | XCB_XKB_STATE_PART_GROUP_BASE | XCB_XKB_STATE_PART_GROUP_LATCH
    | XCB_XKB_STATE_PART_GROUP_LOCK;

// Every XKB event starts alike; the kind is in the second byte.
struct XkbEventHead {
    uint8_t responseType;
    uint8_t xkbType;
    uint16_t sequence;
    xcb_timestamp_t time;
    uint8_t deviceID;
};

bool isDeadKey(xkb_keysym_t keysym)
{
    return keysym >= XKB_KEY_dead_grave && keysym <= 0xfe8f;
}

} // namespace

std::unique_ptr<XkbKeyboardState> XkbKeyboardState::open(xcb_connection_t* connection)
{
    uint8_t firstEvent = 0;
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &firstEvent, nullptr))
        return nullptr;
    const int32_t deviceID = xkb_x11_get_core_keyboard_device_id(connection);
    if (deviceID < 0)
        return nullptr;
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context)
        return nullptr;
    std::unique_ptr<XkbKeyboardState> keyboard(new XkbKeyboardState(connection, context, deviceID, firstEvent));
    if (!keyboard->reloadKeymap())
        return nullptr;
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.affectState = followedStateParts;
    details.stateDetails = followedStateParts;
    const xcb_void_cookie_t cookie = xcb_xkb_select_events_aux_checked(
        connection, xcb_xkb_device_spec_t(deviceID), followedEvents, 0, 0, followedMapParts, followedMapParts, &details);
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
        std::free(error);
        return nullptr;
    }
    return keyboard;
}

XkbKeyboardState::XkbKeyboardState(xcb_connection_t* connection, xkb_context* context, int32_t deviceID,
                                   uint8_t firstEvent)
    : m_connection(connection), m_context(context), m_deviceID(deviceID), m_firstEvent(firstEvent)
{
}

XkbKeyboardState::~XkbKeyboardState()
{
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

bool XkbKeyboardState::reloadKeymap()
{
    xkb_keymap* keymap = xkb_x11_keymap_new_from_device(m_context, m_connection, m_deviceID, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap)
        return false;
    xkb_state* state = xkb_x11_state_new_from_device(keymap, m_connection, m_deviceID);
    if (!state) {
        xkb_keymap_unref(keymap);
        return false;
    }
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    m_keymap = keymap;
    m_state = state;
    return true;
}

bool XkbKeyboardState::handle(const void* event)
{
    const auto* head = static_cast<const XkbEventHead*>(event);
    if ((head->responseType & 0x7f) != m_firstEvent)
        return false;
    if (head->deviceID != m_deviceID)
        return true;
    switch (head->xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY: {
        const auto* notify = static_cast<const xcb_xkb_new_keyboard_notify_event_t*>(event);
        if (notify->changed & XCB_XKB_NKN_DETAIL_KEYCODES)
            reloadKeymap();
        break;
    }
    case XCB_XKB_MAP_NOTIFY:
        reloadKeymap();
        break;
    case XCB_XKB_STATE_NOTIFY: {
        const auto* notify = static_cast<const xcb_xkb_state_notify_event_t*>(event);
        xkb_state_update_mask(m_state, notify->baseMods, notify->latchedMods, notify->lockedMods,
                              xkb_layout_index_t(notify->baseGroup), xkb_layout_index_t(notify->latchedGroup),
                              xkb_layout_index_t(notify->lockedGroup));
        break;
    }
    default:
        break;
    }
    return true;
}

char32_t XkbKeyboardState::character(uint32_t xKeycode) const
{
    if (isDeadKey(xkb_state_key_get_one_sym(m_state, xKeycode)))
        return 0;
    return xkb_state_key_get_utf32(m_state, xKeycode);
}

char32_t XkbKeyboardState::unmodifiedCharacter(uint32_t xKeycode) const
{
    const xkb_layout_index_t group = xkb_state_key_get_layout(m_state, xKeycode);
    if (group == XKB_LAYOUT_INVALID)
        return 0;
    const xkb_keysym_t* symbols = nullptr;
    if (xkb_keymap_key_get_syms_by_level(m_keymap, xKeycode, group, 0, &symbols) != 1 || isDeadKey(symbols[0]))
        return 0;
    return xkb_keysym_to_utf32(symbols[0]);
}

} // namespace Platform::Linux
