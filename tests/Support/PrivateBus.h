#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A message bus of the test's own in a temporary folder, ended with it. It
// reads a configuration of its own, never the system's session one, so it
// activates only the services in `serviceFolder` (none without one) and never
// one the machine happens to have installed. The address is empty when
// dbus-daemon could not be started (see RequireServer.h).
class PrivateBus {
public:
    explicit PrivateBus(const QString& serviceFolder = {});
    ~PrivateBus();

    const QString& address() const { return m_address; }
    bool isRunning() const { return !m_address.isEmpty(); }
    static bool isInstalled();
    // Empty while running; else why not, with what the daemon printed.
    QString problem() const { return m_problem; }

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    QString m_problem;
};
