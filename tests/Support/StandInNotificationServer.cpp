#include "Support/StandInNotificationServer.h"

#include "Support/Eventually.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace {

int standInServerCount = 0;

} // namespace

StandInNotificationServer::StandInNotificationServer(const QString& address)
    : m_connectionName(QStringLiteral("tessary-test-notifications-%1").arg(++standInServerCount))
{
    if (address.isEmpty())
        return;
    m_connection = QDBusConnection::connectToBus(address, m_connectionName);
    m_serving = m_connection.isConnected()
                && m_connection.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), this)
                && m_connection.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

StandInNotificationServer::~StandInNotificationServer()
{
    if (m_thread) {
        QThread* home = thread();
        QMetaObject::invokeMethod(
            this,
            [this, home] {
                moveToThread(home);
                QThread::currentThread()->quit();
            },
            Qt::BlockingQueuedConnection);
        m_thread->wait();
    }
    m_connection.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool StandInNotificationServer::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    ++m_callCount;
    const QString member = message.member();
    if (member == QStringLiteral("Notify") && message.interface() == QStringLiteral("org.freedesktop.Notifications")) {
        ++m_notifyCount;
        const QVariantList arguments = message.arguments();
        const uint replaces = arguments.value(1).toUInt();
        m_notified.append({replaces, arguments.value(3).toString(), arguments.value(4).toString()});
        connection.send(message.createReply(QVariant::fromValue(replaces != 0 ? replaces : m_nextId++)));
    } else if (member == QStringLiteral("GetCapabilities")) {
        ++m_capabilityQuestions;
        connection.send(message.createReply(QVariant(m_capabilities)));
    } else if (member == QStringLiteral("Inhibit") || member == QStringLiteral("UnInhibit")
               || (member == QStringLiteral("Get") && message.arguments().value(1) == QStringLiteral("Inhibited"))) {
        inhibitionCall(message, connection);
    } else if (member == QStringLiteral("GetServerInformation")) {
        connection.send(message.createReply(QVariantList{QStringLiteral("stand-in"), QStringLiteral("tessary"),
                                                         QStringLiteral("1"), QStringLiteral("1.2")}));
    } else {
        connection.send(message.createReply());
    }
    return true;
}

void StandInNotificationServer::inhibitionCall(const QDBusMessage& message, const QDBusConnection& connection)
{
    const QMutexLocker locked(&m_inhibitionLock);
    const QVariantList arguments = message.arguments();
    if (message.member() == QStringLiteral("Inhibit")) {
        m_inhibitions.append({m_nextId, arguments.value(1).toString()});
        connection.send(message.createReply(QVariant::fromValue(m_nextId++)));
    } else if (message.member() == QStringLiteral("UnInhibit")) {
        m_inhibitions.removeIf([cookie = arguments.value(0).toUInt()](const auto& held) { return held.first == cookie; });
        connection.send(message.createReply());
    } else {
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(!m_inhibitions.isEmpty()))));
    }
}

QStringList StandInNotificationServer::inhibitions() const
{
    const QMutexLocker locked(&m_inhibitionLock);
    QStringList reasons;
    for (const auto& held : m_inhibitions)
        reasons.append(held.second);
    return reasons;
}

void StandInNotificationServer::serveFromOwnThread()
{
    m_thread = std::make_unique<QThread>();
    m_thread->start();
    moveToThread(m_thread.get());
}

bool StandInNotificationServer::notifySend(const QString& address, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("notify-send"));
    if (program.isEmpty())
        return false;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted(5000))
        return false;
    // The server answers on this thread: keep serving while it waits.
    const bool finished = eventually([&process] { return process.state() == QProcess::NotRunning; }, 10000);
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
