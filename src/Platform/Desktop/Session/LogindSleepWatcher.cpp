#include "Platform/Desktop/Session/LogindSleepWatcher.h"

#include "Base/Log/Log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <algorithm>

namespace Platform::Linux {

namespace {

const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString logindManager = QStringLiteral("org.freedesktop.login1.Manager");

} // namespace

LogindSleepWatcher::LogindSleepWatcher(QObject* parent)
    : LogindSleepWatcher(QDBusConnection::systemBus(), parent)
{
}

LogindSleepWatcher::LogindSleepWatcher(QDBusConnection bus, QObject* parent)
    : SleepWatcher(parent)
    , m_bus(std::move(bus))
{
    // Heard all the time for the wake; only watching holds an inhibitor.
    m_bus.connect(logindService, logindPath, logindManager, QStringLiteral("PrepareForSleep"), this,
                  SLOT(prepareForSleep(bool)));
}

void LogindSleepWatcher::setWatching(bool watching)
{
    const bool was = m_watching;
    m_watchers = std::max(0, m_watchers + (watching ? 1 : -1));
    m_watching = m_watchers > 0;
    if (m_watching == was)
        return;
    if (m_watching)
        takeInhibitor();
    else
        letGoOfInhibitor();
}

void LogindSleepWatcher::letGoOfInhibitor()
{
    // An answer still on its way is not taken.
    ++m_request;
    m_inhibitor = QDBusUnixFileDescriptor();
}

void LogindSleepWatcher::takeInhibitor()
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(logindService, logindPath, logindManager, QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Tessary") << QStringLiteral("Clearing the clipboard before sleep")
         << QStringLiteral("delay");
    // Asked without waiting: logind may be slow to answer.
    const quint64 request = ++m_request;
    auto* asked = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 2000), this);
    connect(asked, &QDBusPendingCallWatcher::finished, this, [this, request](QDBusPendingCallWatcher* answered) {
        answered->deleteLater();
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *answered;
        if (request != m_request)
            return;
        if (reply.isValid())
            m_inhibitor = reply.value();
        else
            Base::Log::clipboard().info("No sleep inhibitor: {}", Base::pub(reply.error().message()));
    });
}

void LogindSleepWatcher::prepareForSleep(bool sleeping)
{
    if (!sleeping) {
        if (m_watching)
            takeInhibitor();
        emit woke();
        return;
    }
    if (!m_watching)
        return;
    emit aboutToSleep();
    // Closing our copy lets the sleep go on.
    letGoOfInhibitor();
}

} // namespace Platform::Linux
