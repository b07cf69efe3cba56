#include "Platform/Displays/X11DisplaySleep.h"

#include "Platform/Desktop/X11DisplayConnection.h"

#include <xcb/dpms.h>
#include <xcb/xcb.h>

namespace Platform::Linux {

namespace {

constexpr int displaySleepPollMs = 50;
constexpr int displaySleepMostPolls = 5000 / displaySleepPollMs;
// Buttons 1 to 5 in a pointer's state.
constexpr uint16_t heldButtonsMask = 0x1F00;

} // namespace

X11DisplaySleep::X11DisplaySleep()
    : X11DisplaySleep(qgetenv("DISPLAY"))
{
}

X11DisplaySleep::X11DisplaySleep(QByteArray displayName)
    : m_display(std::make_unique<X11DisplayConnection>(std::move(displayName)))
{
    m_poll.setInterval(displaySleepPollMs);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { check(); });
}

X11DisplaySleep::~X11DisplaySleep() = default;

bool X11DisplaySleep::anythingHeld(const uint8_t (&keys)[32], uint16_t pointerMask)
{
    for (uint8_t byte : keys) {
        if (byte != 0)
            return true;
    }
    return (pointerMask & heldButtonsMask) != 0;
}

void X11DisplaySleep::sleepWhenReleased(Done done)
{
    m_waiting.push_back(std::move(done));
    if (m_poll.isActive())
        return;
    if (!m_display->ensureConnected()) {
        finish(Base::failure(QStringLiteral("There is no X display to put to sleep.")));
        return;
    }
    m_polls = 0;
    check();
    if (!m_waiting.empty())
        m_poll.start();
}

void X11DisplaySleep::check()
{
    xcb_connection_t* connection = m_display->connection();
    const XcbReply<xcb_query_keymap_reply_t> keymap(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr));
    const XcbReply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, m_display->root()), nullptr));
    const bool held = keymap && pointer && anythingHeld(keymap->keys, pointer->mask);
    // A press held past the bound does not keep the displays on for ever.
    if (held && ++m_polls < displaySleepMostPolls)
        return;
    m_poll.stop();
    finish(forceOff());
}

Base::Result<void> X11DisplaySleep::forceOff()
{
    xcb_connection_t* connection = m_display->connection();
    const XcbReply<xcb_dpms_capable_reply_t> capable(
        xcb_dpms_capable_reply(connection, xcb_dpms_capable(connection), nullptr));
    if (!capable || !capable->capable)
        return Base::failure(QStringLiteral("The X server cannot put the displays to sleep."));
    // Forcing a level needs power saving on, as `xset dpms force off` has it.
    XcbReply<xcb_generic_error_t> refused(xcb_request_check(connection, xcb_dpms_enable_checked(connection)));
    if (!refused)
        refused.reset(xcb_request_check(connection,
                                        xcb_dpms_force_level_checked(connection, XCB_DPMS_DPMS_MODE_OFF)));
    if (refused)
        return Base::failure(QStringLiteral("The X server refused to put the displays to sleep."));
    return {};
}

void X11DisplaySleep::finish(Base::Result<void> result)
{
    std::vector<Done> waiting;
    waiting.swap(m_waiting);
    for (const Done& done : waiting)
        done(result);
}

} // namespace Platform::Linux
