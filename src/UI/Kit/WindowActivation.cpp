#include "UI/Kit/WindowActivation.h"


#include "Platform/Desktop/ApplicationX11Connection.h"
#include "Platform/Desktop/Windows/X11ActiveWindowRequest.h"
#include "Platform/Input/Tap/X11InputTime.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <utility>

namespace UI {

namespace {

// Sees Qt's X11 events before Qt does and notes the time of each press and
// release; it never consumes one.
class ActivationInputFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
            WindowActivation::noteInputTime(static_cast<const xcb_button_press_event_t*>(message)->time);
            break;
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            WindowActivation::noteInputTime(static_cast<const xcb_key_press_event_t*>(message)->time);
            break;
        default: break;
        }
        return false;
    }
};

} // namespace

void WindowActivation::watchInput()
{
    static ActivationInputFilter* filter = nullptr;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new ActivationInputFilter;
    QCoreApplication::instance()->installNativeEventFilter(filter);
}

quint32 WindowActivation::latestInputTime()
{
    return Platform::X11InputTime::latest();
}

void WindowActivation::noteInputTime(quint32 time)
{
    Platform::X11InputTime::note(time);
}

bool WindowActivation::request(xcb_connection_t* connection, quint32 window, quint32 eventTime)
{
    if (!connection || xcb_connection_has_error(connection))
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen && Platform::requestActiveWindow(connection, screen->root, window, eventTime);
}

bool WindowActivation::request(quint32 window, quint32 eventTime)
{
    xcb_connection_t* connection = Platform::applicationX11Connection();
    if (!connection || xcb_connection_has_error(connection))
        return false;
    // The application keeps one connection for its life, so the atom is
    // asked for once rather than at every opening of a panel.
    static std::pair<xcb_connection_t*, uint32_t> known{nullptr, 0};
    if (known.first != connection || known.second == XCB_ATOM_NONE)
        known = {connection, Platform::activeWindowAtom(connection)};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen && Platform::requestActiveWindow(connection, screen->root, window, eventTime, known.second);
}

} // namespace UI
