#pragma once

#include "Platform/Input/HotKeys/HotKeyBackend.h"

#include <QByteArray>

#include <memory>

namespace Platform::Linux {

class X11KeyGrabber;

// Hot keys as X key grabs, over a connection of its own made at first use, so
// that nothing connects to X until a hot key is wanted. Without an X display
// every grab gives `unavailable`. GUI thread only.
class X11HotKeyBackend : public HotKeyBackend {
public:
    // `display` names the X display; empty means the session's.
    explicit X11HotKeyBackend(QByteArray display = {});
    ~X11HotKeyBackend() override;

    bool installPressHandler(PressHandler handler) override;
    int grab(uint32_t id, uint32_t keyCode, uint32_t carbonModifiers) override;
    void release(uint32_t id) override;
    void keepHeldKeys() override;
    void handHeldKeysTo(uint32_t window) override;

private:
    X11KeyGrabber* grabber();

    QByteArray m_display;
    bool m_connectionTried = false;
    std::unique_ptr<X11KeyGrabber> m_grabber;
};

} // namespace Platform::Linux
