#include "Support/PrivateBus.h"

#include "Support/Eventually.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include <sys/prctl.h>

#include <csignal>
#include <utility>

#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace {

QString daemonProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// A session bus that any connection of this user may use fully, as the
// desktop's own is, with no <standard_session_servicedirs/>.
QByteArray configuration(const QString& folder, const QString& serviceFolder)
{
    QString text = QStringLiteral(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig>\n"
        "  <type>session</type>\n"
        "  <keep_umask/>\n"
        "  <listen>unix:dir=%1</listen>\n"
        "  <auth>EXTERNAL</auth>\n"
        "  <policy context=\"default\">\n"
        "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
        "    <allow eavesdrop=\"true\"/>\n"
        "    <allow own=\"*\"/>\n"
        "  </policy>\n")
                       .arg(escaped(folder));
    if (!serviceFolder.isEmpty())
        text += QStringLiteral("  <servicedir>%1</servicedir>\n").arg(escaped(serviceFolder));
    text += QStringLiteral("</busconfig>\n");
    return text.toUtf8();
}

} // namespace

bool PrivateBus::isInstalled()
{
    return !daemonProgram().isEmpty();
}

PrivateBus::PrivateBus(const QString& serviceFolder)
{
    const QString program = daemonProgram();
    if (program.isEmpty()) {
        m_problem = QStringLiteral("dbus-daemon is not installed (scripts/setup installs it)");
        return;
    }
    QFile file(m_folder.filePath(QStringLiteral("bus.conf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(configuration(m_folder.path(), serviceFolder)) < 0) {
        m_problem = QStringLiteral("the bus's configuration cannot be written in ") + m_folder.path();
        return;
    }
    file.close();
    m_daemon.setProcessChannelMode(QProcess::SeparateChannels);
    // Ends with the program that started it even when that one dies without
    // running its destructors.
    m_daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_daemon.start(program, {QStringLiteral("--config-file=") + file.fileName(), QStringLiteral("--nofork"),
                             QStringLiteral("--print-address")});
    QElapsedTimer waited;
    waited.start();
    QByteArray printed;
    while (!printed.contains('\n')) {
        const qint64 left = eventuallyTimeoutMs - waited.elapsed();
        if (left <= 0 || !m_daemon.waitForReadyRead(int(left)))
            break;
        printed += m_daemon.readAllStandardOutput();
    }
    if (printed.contains('\n')) {
        m_address = QString::fromUtf8(printed.left(printed.indexOf('\n'))).trimmed();
        return;
    }
    m_daemon.waitForFinished(100);
    const QString said = QString::fromLocal8Bit(printed + m_daemon.readAllStandardOutput()
                                                + m_daemon.readAllStandardError())
                             .trimmed();
    if (m_daemon.state() == QProcess::NotRunning)
        m_problem = QStringLiteral("dbus-daemon exited with status %1 before it gave an address: %2")
                        .arg(m_daemon.exitCode())
                        .arg(said);
    else
        m_problem = QStringLiteral("dbus-daemon gave no address within %1 ms: %2").arg(eventuallyTimeoutMs).arg(said);
}

PrivateBus::~PrivateBus()
{
    // GIO's connection to a bus ends the process with SIGTERM once the bus
    // goes; the test's bus going is not the test's end.
    if (isRunning())
        for (const auto& [type, variable] : {std::pair{G_BUS_TYPE_SESSION, "DBUS_SESSION_BUS_ADDRESS"},
                                             std::pair{G_BUS_TYPE_SYSTEM, "DBUS_SYSTEM_BUS_ADDRESS"}})
            if (qEnvironmentVariable(variable) == m_address)
                if (GDBusConnection* bus = g_bus_get_sync(type, nullptr, nullptr)) {
                    g_dbus_connection_set_exit_on_close(bus, FALSE);
                    g_object_unref(bus);
                }
    m_daemon.kill();
    m_daemon.waitForFinished(5000);
}
