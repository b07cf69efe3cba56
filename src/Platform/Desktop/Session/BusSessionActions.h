#pragma once

#include "Platform/Desktop/Session/SessionActions.h"

#include <QDBusConnection>

namespace Platform::Linux {

// logind for the lock and suspend, the session's screen saver, and GNOME's
// session manager, else KDE's logout prompt, for the dialogs.
class BusSessionActions : public SessionActions {
public:
    BusSessionActions();
    BusSessionActions(QDBusConnection system, QDBusConnection session);

    void lockScreen(Done done) override;
    void suspend(Done done) override;
    void startScreenSaver(Done done) override;
    void showDialog(SessionDialog dialog, Done done) override;
    void checkDialogs(std::function<void(bool offered)> done) override;
    // logind, which the lock asks, owns its name on the system bus.
    void checkLock(std::function<void(bool offered)> done) override;

private:
    QDBusConnection m_system;
    QDBusConnection m_session;
};

} // namespace Platform::Linux
