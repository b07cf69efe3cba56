#include "Platform/Input/Keyboard/LinuxInputRemapping.h"

#include "Platform/Input/Evdev/InputDeviceAccess.h"

#include <xcb/xcb.h>
// The XKB protocol header names a member `explicit`.
#define explicit xkbExplicit
#include <xcb/xkb.h>
#undef explicit


namespace Platform::Linux {

namespace {

// Caps Lock read as F18 must not leave the X server's Lock on.
void clearCapsLockState()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        xcb_xkb_use_extension_reply_t* used = xcb_xkb_use_extension_reply(
            connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
        if (used && used->supported) {
            xcb_xkb_latch_lock_state(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_MOD_MASK_LOCK, 0, 0, 0, 0, 0, 0);
            xcb_flush(connection);
        }
        free(used);
    }
    xcb_disconnect(connection);
}

} // namespace

LinuxInputRemapping::LinuxInputRemapping(QByteArray inputFolder, QByteArray uinputNode)
    : m_inputFolder(std::move(inputFolder)), m_uinputNode(std::move(uinputNode))
{
}

bool LinuxInputRemapping::hasDeviceAccess() const
{
    return InputDeviceAccess::granted(m_inputFolder, m_uinputNode);
}

void LinuxInputRemapping::setCapsLockAsF18(bool on)
{
    m_capsAsF18.store(on, std::memory_order_relaxed);
    if (on)
        clearCapsLockState();
}

} // namespace Platform::Linux
