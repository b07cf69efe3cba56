#include "Support/PrivateNotifyd.h"

#include "Support/Eventually.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>

#include <sys/prctl.h>

#include <csignal>

namespace {

const QString notifydProgram = QStringLiteral("/usr/lib/x86_64-linux-gnu/xfce4/notifyd/xfce4-notifyd");

} // namespace

bool PrivateNotifyd::isInstalled()
{
    return QFileInfo(notifydProgram).isExecutable();
}

PrivateNotifyd::PrivateNotifyd(const QString& busAddress, const QProcessEnvironment& display)
{
    if (!isInstalled()) {
        m_problem = QStringLiteral("xfce4-notifyd is not installed (scripts/setup installs it)");
        return;
    }
    if (busAddress.isEmpty()) {
        m_problem = QStringLiteral("no bus for xfce4-notifyd");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(display);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    m_daemon.setProcessEnvironment(environment);
    m_daemon.setStandardOutputFile(QProcess::nullDevice());
    m_daemon.setStandardErrorFile(QProcess::nullDevice());
    m_daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_daemon.start(notifydProgram, {});
    const QString probe = QStringLiteral("tessary-notifyd-probe");
    bool owned = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(busAddress, probe);
        owned = eventually([&] {
            return m_daemon.state() != QProcess::NotRunning
                   && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications")).value();
        });
    }
    QDBusConnection::disconnectFromBus(probe);
    if (!owned)
        m_problem = QStringLiteral("xfce4-notifyd did not take its name on the bus: ") + m_daemon.errorString();
}

PrivateNotifyd::~PrivateNotifyd()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    resume();
    m_daemon.kill();
    m_daemon.waitForFinished(5000);
}

void PrivateNotifyd::stall()
{
    if (m_daemon.state() != QProcess::NotRunning && !m_stalled)
        m_stalled = ::kill(pid_t(m_daemon.processId()), SIGSTOP) == 0;
}

void PrivateNotifyd::resume()
{
    if (m_stalled && ::kill(pid_t(m_daemon.processId()), SIGCONT) == 0)
        m_stalled = false;
}
