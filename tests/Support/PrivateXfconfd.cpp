#include "Support/PrivateXfconfd.h"

#include "Support/Eventually.h"
#include "Support/ServerFailure.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <sys/prctl.h>

#include <csignal>

namespace {

const QString xfconfdProgram = QStringLiteral("/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd");
const QString xfconfQueryProgram = QStringLiteral("/usr/bin/xfconf-query");

} // namespace

bool PrivateXfconfd::isInstalled()
{
    return QFileInfo(xfconfdProgram).isExecutable() && QFileInfo(xfconfQueryProgram).isExecutable();
}

PrivateXfconfd::PrivateXfconfd(const QString& busAddress)
    : m_busAddress(busAddress)
{
    if (!isInstalled()) {
        m_problem = QStringLiteral("xfconfd is not installed (scripts/setup installs xfconf)");
        return;
    }
    if (busAddress.isEmpty()) {
        m_problem = QStringLiteral("no bus for xfconfd");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    m_daemon.setProcessEnvironment(environment);
    // Kept for the failure's sake: a daemon that did not come up says why.
    const QString printed = m_config.filePath(QStringLiteral("xfconfd.log"));
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    m_daemon.setStandardOutputFile(printed);
    m_daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_daemon.start(xfconfdProgram, {});
    const QString probe = QStringLiteral("tessary-xfconfd-probe");
    bool owned = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(busAddress, probe);
        const auto nameTaken = [&] {
            return bus.isConnected() && bus.interface()->isServiceRegistered(QStringLiteral("org.xfce.Xfconf")).value();
        };
        // A daemon that ended is waited for no longer.
        eventually([&] { return m_daemon.state() == QProcess::NotRunning || nameTaken(); });
        owned = m_daemon.state() != QProcess::NotRunning && nameTaken();
    }
    QDBusConnection::disconnectFromBus(probe);
    if (!owned)
        m_problem = serverFailure(QStringLiteral("xfconfd"), m_daemon, QStringLiteral("its name on the bus"), printed);
}

PrivateXfconfd::~PrivateXfconfd()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    if (m_stalled)
        ::kill(pid_t(m_daemon.processId()), SIGCONT);
    m_daemon.kill();
    m_daemon.waitForFinished(5000);
}

bool PrivateXfconfd::set(const QString& channel, const QString& property, const QString& type, const QString& value)
{
    QProcess query;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    query.setProcessEnvironment(environment);
    query.start(xfconfQueryProgram, {QStringLiteral("-c"), channel, QStringLiteral("-p"), property, QStringLiteral("-n"),
                                     QStringLiteral("-t"), type, QStringLiteral("-s"), value});
    return query.waitForFinished(eventuallyTimeoutMs) && query.exitStatus() == QProcess::NormalExit
           && query.exitCode() == 0;
}

std::optional<QString> PrivateXfconfd::get(const QString& channel, const QString& property)
{
    QProcess query;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    query.setProcessEnvironment(environment);
    query.start(xfconfQueryProgram, {QStringLiteral("-c"), channel, QStringLiteral("-p"), property});
    if (!query.waitForFinished(eventuallyTimeoutMs) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

void PrivateXfconfd::resume()
{
    if (m_stalled && ::kill(pid_t(m_daemon.processId()), SIGCONT) == 0)
        m_stalled = false;
}

void PrivateXfconfd::stall()
{
    if (m_daemon.state() == QProcess::NotRunning || m_stalled)
        return;
    m_stalled = ::kill(pid_t(m_daemon.processId()), SIGSTOP) == 0;
}
