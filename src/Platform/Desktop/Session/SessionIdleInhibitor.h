#pragma once

#include "Platform/Desktop/Session/IdleInhibitor.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QString>

#include <optional>

namespace Platform::Linux {

// logind's "idle" inhibitor, a file descriptor the kernel closes if we die,
// plus the session's own: the screen saver's while the display stays on,
// else power management's or GNOME's session manager's suspend inhibitor;
// the session services drop theirs when our bus name goes. Never a "sleep"
// lock: that would refuse the person's own suspend.
class SessionIdleInhibitor : public IdleInhibitor {
public:
    SessionIdleInhibitor();
    SessionIdleInhibitor(QDBusConnection system, QDBusConnection session);
    ~SessionIdleInhibitor() override;

    Base::Result<void> hold(bool keepsDisplayOn) override;
    void release() override;

private:
    struct SessionCookie {
        QString service;
        QString path;
        QString interface;
        QString releaseMethod;
        uint cookie = 0;
    };

    std::optional<QString> takeLogindInhibitor();
    std::optional<SessionCookie> takeSessionInhibitor(bool keepsDisplayOn);

    QDBusConnection m_system;
    QDBusConnection m_session;
    QDBusUnixFileDescriptor m_logind;
    std::optional<SessionCookie> m_cookie;
};

} // namespace Platform::Linux
