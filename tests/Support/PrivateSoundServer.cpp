#include "Support/PrivateSoundServer.h"

#include "Support/Eventually.h"
#include "Support/ScopedEnvironment.h"

#include <QFile>
#include <QStandardPaths>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace {

// The socket's file is there from its bind; a client that connects before the
// server listens is refused, and libpulse then waits for a bus signal a
// private server never sends.
bool acceptsConnections(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    const bool connected = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(descriptor);
    return connected;
}

QString soundServerProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
}

} // namespace

bool PrivateSoundServer::isInstalled()
{
    return !soundServerProgram().isEmpty();
}

QString PrivateSoundServer::problem() const
{
    if (!m_failure)
        return {};
    return m_printed.isEmpty() ? QString::fromLatin1(m_failure)
                               : QString::fromLatin1(m_failure) + QStringLiteral(": ") + m_printed;
}

PrivateSoundServer::PrivateSoundServer()
    : PrivateSoundServer("load-module module-null-sink sink_name=tessary_test_sink "
                         "sink_properties=device.description=Tessary-Test\n")
{
}

PrivateSoundServer::PrivateSoundServer(const QByteArray& configuration)
{
    const QString program = soundServerProgram();
    if (program.isEmpty()) {
        m_failure = "no pulseaudio program is installed";
        return;
    }
    const QString root = m_folder.path();
    QFile script(root + QStringLiteral("/server.pa"));
    if (!script.open(QIODevice::WriteOnly)) {
        m_failure = "the server's configuration cannot be written";
        return;
    }
    script.write(configuration + "load-module module-native-protocol-unix auth-anonymous=1 socket="
                 + socketPath().toUtf8() + "\n");
    script.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"PULSE_RUNTIME_PATH", "PULSE_STATE_PATH", "HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(QString::fromLatin1(name), root);
    environment.remove(QStringLiteral("PULSE_SERVER"));
    m_server.setProcessEnvironment(environment);
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.setStandardOutputFile(QProcess::nullDevice());
    // Ends with the program that started it even when that program dies
    // without running its destructors (an abort, a crash at exit).
    m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_server.start(program, {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("-F"),
                             script.fileName(), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
                             QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=error")});
    if (!m_server.waitForStarted(eventuallyTimeoutMs)) {
        m_failure = "pulseaudio did not start";
        return;
    }
    if (!eventually([&] { return acceptsConnections(socketPath()) || m_server.state() == QProcess::NotRunning; })
        || !acceptsConnections(socketPath())) {
        const bool exited = m_server.state() == QProcess::NotRunning;
        m_failure = exited ? "pulseaudio exited before it listened on its socket"
                           : "pulseaudio started but never listened on its socket";
        m_printed = QString::fromLocal8Bit(m_server.readAllStandardError()).trimmed();
        if (exited)
            m_printed = QStringLiteral("status %1: %2").arg(m_server.exitCode()).arg(m_printed);
    }
}

PrivateSoundServer::~PrivateSoundServer()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(5000))
        m_server.kill();
    m_server.waitForFinished(2000);
}

QProcessEnvironment PrivateSoundServer::clientEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socketPath());
    environment.insert(QStringLiteral("HOME"), root());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root());
    return environment;
}

void PrivateSoundServer::becomeTheServerOf(ScopedEnvironment& environment) const
{
    environment.set("PULSE_SERVER", "unix:" + socketPath().toUtf8());
    environment.set("HOME", root().toUtf8());
    environment.set("XDG_CONFIG_HOME", root().toUtf8());
}
