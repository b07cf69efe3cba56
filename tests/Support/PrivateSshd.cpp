#include "Support/PrivateSshd.h"

#include "Base/Process/ChildProcess.h"
#include "Support/Eventually.h"
#include "Support/LoopbackSockets.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString sshdPath = QStringLiteral("/usr/sbin/sshd");

bool writeText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    return true;
}

// Every process below `root`, read from /proc: sshd's sessions start
// sessions of their own, so its process group does not hold them.
QList<pid_t> descendantsOf(pid_t root)
{
    QHash<pid_t, pid_t> parents;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isNumber = false;
        const pid_t pid = entry.toInt(&isNumber);
        if (!isNumber)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        if (fields.size() > 1)
            parents.insert(pid, fields.at(1).toInt());
    }
    QList<pid_t> found{root};
    for (qsizetype i = 0; i < found.size(); ++i) {
        for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
            if (it.value() == found.at(i))
                found.append(it.key());
        }
    }
    found.removeFirst();
    return found;
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

} // namespace

bool PrivateSshd::isInstalled()
{
    return QFileInfo(sshdPath).isExecutable() && !QStandardPaths::findExecutable(QStringLiteral("ssh-keygen")).isEmpty();
}

PrivateSshd::PrivateSshd()
{
    if (!isInstalled()) {
        m_failure = QStringLiteral("no sshd at /usr/sbin/sshd or no ssh-keygen (openssh-server)");
        return;
    }
    if (!makeKey(QStringLiteral("host")) || !makeKey(QStringLiteral("user")) || !makeKey(QStringLiteral("stranger"))) {
        m_failure = QStringLiteral("ssh-keygen could not make the keys");
        return;
    }
    const int probe = LoopbackSockets::listen(m_port);
    ::close(probe);
    const QString dir = m_folder.path();
    writeText(dir + QStringLiteral("/authorized_keys"), readText(dir + QStringLiteral("/user.pub")) + u'\n');
    writeText(dir + QStringLiteral("/known_hosts"), QStringLiteral("[127.0.0.1]:%1 %2\n")
                                                        .arg(m_port)
                                                        .arg(readText(dir + QStringLiteral("/host.pub"))));
    writeText(dir + QStringLiteral("/sshd_config"),
              QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2/host\nPidFile %2/sshd.pid\n"
                             "AuthorizedKeysFile %2/authorized_keys\nStrictModes no\nUsePAM no\n"
                             "PasswordAuthentication no\nKbdInteractiveAuthentication no\nPubkeyAuthentication yes\n"
                             "PermitRootLogin prohibit-password\nAllowTcpForwarding yes\nGatewayPorts no\n"
                             "LogLevel ERROR\nMaxStartups 200\n")
                  .arg(m_port)
                  .arg(dir));
    writeText(dir + QStringLiteral("/ssh_config"),
              QStringLiteral("UserKnownHostsFile %1/known_hosts\nGlobalKnownHostsFile /dev/null\n"
                             "StrictHostKeyChecking yes\nIdentitiesOnly yes\nIdentityAgent none\n"
                             "PreferredAuthentications publickey\n")
                  .arg(dir));
    // Run as root, sshd wants its privilege separation folder.
    if (::getuid() == 0)
        ::mkdir("/run/sshd", 0755);
}

PrivateSshd::~PrivateSshd()
{
    stop();
}

bool PrivateSshd::makeKey(const QString& name)
{
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"), {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                                                QStringLiteral("-N"), QString(), QStringLiteral("-C"), name,
                                                QStringLiteral("-f"), m_folder.filePath(name)});
    return keygen.waitForFinished(10000) && keygen.exitCode() == 0;
}

void PrivateSshd::addConfiguration(const QString& lines)
{
    QFile file(m_folder.filePath(QStringLiteral("sshd_config")));
    if (file.open(QIODevice::Append))
        file.write(lines.toUtf8() + '\n');
}

QString PrivateSshd::userKey() const
{
    return m_folder.filePath(QStringLiteral("user"));
}

QString PrivateSshd::strangerKey() const
{
    return m_folder.filePath(QStringLiteral("stranger"));
}

QString PrivateSshd::user() const
{
    const passwd* entry = ::getpwuid(::getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

QStringList PrivateSshd::clientOptions() const
{
    return {QStringLiteral("-F"), m_folder.filePath(QStringLiteral("ssh_config"))};
}

bool PrivateSshd::start()
{
    if (!m_failure.isEmpty())
        return false;
    // Its log, for the failure should it not come up.
    QFile log(m_folder.filePath(QStringLiteral("sshd.log")));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_failure = QStringLiteral("sshd's log cannot be written");
        return false;
    }
    Base::ChildProcess::Launch launch;
    launch.executable = sshdPath;
    launch.arguments = {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"),
                        m_folder.filePath(QStringLiteral("sshd_config"))};
    launch.output = Base::ChildProcess::Stream::file;
    launch.error = Base::ChildProcess::Stream::file;
    launch.outputFile = log.handle();
    m_server = Base::ChildProcess::start(launch);
    if (!m_server) {
        m_failure = QStringLiteral("sshd could not be started");
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < eventuallyTimeoutMs) {
        const int probe = LoopbackSockets::connect(m_port);
        if (probe >= 0) {
            ::close(probe);
            return true;
        }
        if (m_server->hasExited())
            break;
        QThread::msleep(10);
    }
    if (m_server->hasExited()) {
        m_server->reap();
        m_failure = QStringLiteral("sshd exited with status %1 before it listened on 127.0.0.1:%2: %3")
                        .arg(m_server->status().value_or(-1))
                        .arg(m_port)
                        .arg(readText(log.fileName()));
    } else {
        m_failure = QStringLiteral("sshd did not listen on 127.0.0.1:%1 within %2 ms: %3")
                        .arg(m_port)
                        .arg(eventuallyTimeoutMs)
                        .arg(readText(log.fileName()));
    }
    m_server.reset();
    return false;
}

void PrivateSshd::stop()
{
    if (!m_server)
        return;
    for (const pid_t session : descendantsOf(m_server->pid()))
        ::kill(session, SIGTERM);
    m_server->signalGroup(SIGTERM);
    m_server->reap();
    m_server.reset();
}
