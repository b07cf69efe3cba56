#pragma once

#include "Platform/HotKeyBackend.h"

#include <QByteArray>

#include <memory>

namespace Platform::Linux {

// Hot keys as passive key grabs on the X root window, over a connection of
// its own made at first use. Presses are read when the connection's socket
// becomes readable, so the GUI thread never waits for them. Without an X
// display every grab gives `unavailable`. GUI thread only.
class X11HotKeyBackend : public HotKeyBackend {
public:
    // `display` names the X display; empty means the session's.
    explicit X11HotKeyBackend(QByteArray display = {});
    ~X11HotKeyBackend() override;

    bool installPressHandler(PressHandler handler) override;
    int grab(uint32_t id, uint32_t keyCode, uint32_t carbonModifiers) override;
    void release(uint32_t id) override;

private:
    class Connection;

    Connection* connection();

    QByteArray m_display;
    PressHandler m_handler;
    bool m_connectionTried = false;
    std::unique_ptr<Connection> m_connection;
};

} // namespace Platform::Linux
