#pragma once

#include "Platform/Desktop/Session/IdleInhibitor.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Base {
class SerialQueue;
}

namespace Platform::Linux {

// logind's "idle" inhibitor, a file descriptor the kernel closes if we die,
// plus the session's own: the screen saver's while the display stays on,
// else power management's or GNOME's session manager's suspend inhibitor;
// the session services drop theirs when our bus name goes. Never a "sleep"
// lock: that would refuse the person's own suspend. The services are asked
// on a queue of its own, where everything held is kept.
class SessionIdleInhibitor : public IdleInhibitor {
public:
    SessionIdleInhibitor();
    SessionIdleInhibitor(QDBusConnection system, QDBusConnection session);
    ~SessionIdleInhibitor() override;

    void hold(bool keepsDisplayOn, std::function<void(const Base::Result<void>&)> done) override;
    void release() override;

private:
    struct SessionCookie {
        QString service;
        QString path;
        QString interface;
        QString releaseMethod;
        uint cookie = 0;
    };

    // On the queue.
    Base::Result<void> holdNow(bool keepsDisplayOn);
    void releaseNow();
    std::optional<QString> takeLogindInhibitor();
    std::optional<SessionCookie> takeSessionInhibitor(bool keepsDisplayOn);

    QDBusConnection m_system;
    QDBusConnection m_session;
    QDBusUnixFileDescriptor m_logind;
    std::optional<SessionCookie> m_cookie;
    // Where the answers are handed back to the GUI thread.
    QObject m_answers;
    // Last, so that it ends first: no piece outlives what it uses.
    std::unique_ptr<Base::SerialQueue> m_queue;
};

} // namespace Platform::Linux
