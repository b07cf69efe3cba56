#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace Base {
class ChildProcess;
}

// An sshd of the test's own on 127.0.0.1 at a free port: host and user keys
// made by ssh-keygen, its configuration in a temporary folder, public-key
// logins for the running user only. `clientOptions` is what ssh needs to
// trust it without reading the person's ~/.ssh: "-F" and a file that names
// the known host and turns off everything else. Stopping it ends every
// session it serves.
class PrivateSshd {
public:
    PrivateSshd();
    ~PrivateSshd();

    // Empty when it runs; else why it could not start.
    const QString& failure() const { return m_failure; }
    bool isRunning() const { return m_server != nullptr; }
    static bool isInstalled();
    QString problem() const { return isRunning() ? QString() : m_failure; }
    quint16 port() const { return m_port; }
    QString userKey() const;
    // A key the server does not know.
    QString strangerKey() const;
    QString user() const;
    QStringList clientOptions() const;

    // Lines added to the server's configuration before it starts (a ForceCommand).
    void addConfiguration(const QString& lines);
    QString folder() const { return m_folder.path(); }

    bool start();
    void stop();

private:
    bool makeKey(const QString& name);

    QTemporaryDir m_folder;
    quint16 m_port = 0;
    QString m_failure;
    std::unique_ptr<Base::ChildProcess> m_server;
};
