#include "Platform/Input/HotKeys/X11HotKeyBackend.h"

#include "Base/Log/Log.h"
#include "Platform/Input/HotKeys/X11KeyGrabber.h"

namespace Platform::Linux {

X11HotKeyBackend::X11HotKeyBackend(QByteArray display)
    : m_display(std::move(display))
{
}

X11HotKeyBackend::~X11HotKeyBackend() = default;

bool X11HotKeyBackend::installPressHandler(PressHandler handler)
{
    X11KeyGrabber* keys = grabber();
    if (!keys)
        return false;
    keys->setPressHandler(std::move(handler));
    return true;
}

int X11HotKeyBackend::grab(uint32_t id, uint32_t keyCode, uint32_t carbonModifiers)
{
    X11KeyGrabber* keys = grabber();
    return keys ? keys->grab(id, keyCode, carbonModifiers) : unavailable;
}

void X11HotKeyBackend::release(uint32_t id)
{
    if (m_grabber)
        m_grabber->release(id);
}

void X11HotKeyBackend::keepHeldKeys()
{
    if (m_grabber)
        m_grabber->keepHeldKeys();
}

void X11HotKeyBackend::handHeldKeysTo(uint32_t window)
{
    if (m_grabber)
        m_grabber->handHeldKeysTo(window);
}

// Connects once, at first use; a session without an X display stays without.
X11KeyGrabber* X11HotKeyBackend::grabber()
{
    if (m_connectionTried)
        return m_grabber.get();
    m_connectionTried = true;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(m_display.isEmpty() ? nullptr : m_display.constData(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        Base::Log::shortcut().notice("No X display; global hot keys are unavailable");
        return nullptr;
    }
    m_grabber = std::make_unique<X11KeyGrabber>(connection, screenNumber);
    return m_grabber.get();
}

} // namespace Platform::Linux
