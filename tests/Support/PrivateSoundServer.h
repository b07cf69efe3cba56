#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class ScopedEnvironment;

// A PulseAudio server of the test's own: null sinks, reached only through a
// socket in a temporary folder, gone with the test. `configuration` is
// further lines of its startup script.
class PrivateSoundServer {
public:
    // The one sink "tessary_test_sink", described as "Tessary-Test".
    PrivateSoundServer();
    explicit PrivateSoundServer(const QByteArray& configuration);
    ~PrivateSoundServer();

    const char* failure() const { return m_failure; }
    bool isRunning() const { return !m_failure; }
    static bool isInstalled();
    // Empty while running; else why not, with what the server printed.
    QString problem() const;
    QString root() const { return m_folder.path(); }
    QString socketPath() const { return m_folder.path() + QStringLiteral("/native"); }
    // The environment a client of this server needs: another process's, or
    // this one's for as long as `environment` lives.
    QProcessEnvironment clientEnvironment() const;
    void becomeTheServerOf(ScopedEnvironment& environment) const;

private:
    QTemporaryDir m_folder{QStringLiteral("/tmp/tessary-pulse-XXXXXX")};
    QProcess m_server;
    const char* m_failure = nullptr;
    QString m_printed;
};
