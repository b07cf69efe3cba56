#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A message bus of the test's own in a temporary folder, ended with it. The
// address is empty when dbus-daemon could not be started.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();

    const QString& address() const { return m_address; }

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
};
