#include "Platform/Desktop/SessionMprisPlayers.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace Platform::Linux {

namespace {

constexpr int mprisTimeoutMs = 2000;
const QString mprisPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString mprisPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

void whenAnswered(const QDBusPendingCall& pending, std::function<void(const QDBusMessage&)> answered,
                  MprisPlayers::Done done)
{
    auto* watcher = new QDBusPendingCallWatcher(pending);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [answered = std::move(answered), done = std::move(done)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         const QDBusMessage reply = finished->reply();
                         if (reply.type() == QDBusMessage::ReplyMessage) {
                             answered(reply);
                             return;
                         }
                         const bool refused =
                             reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");
                         done({refused ? MprisPlayers::Reply::Outcome::refused : MprisPlayers::Reply::Outcome::silent});
                     });
}

QVariantMap mprisMap(const QVariant& value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

} // namespace

SessionMprisPlayers::SessionMprisPlayers()
    : SessionMprisPlayers(QDBusConnection::sessionBus())
{
}

SessionMprisPlayers::SessionMprisPlayers(QDBusConnection bus)
    : m_bus(std::move(bus))
    , m_watcher(std::make_unique<QDBusServiceWatcher>())
{
    m_watcher->setConnection(m_bus);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(m_watcher.get(), &QDBusServiceWatcher::serviceRegistered, m_watcher.get(),
                     [this](const QString& name) { m_running.insert(name, true); });
    QObject::connect(m_watcher.get(), &QDBusServiceWatcher::serviceUnregistered, m_watcher.get(),
                     [this](const QString& name) { m_running.insert(name, false); });
}

SessionMprisPlayers::~SessionMprisPlayers() = default;

MprisPlayers::Reply SessionMprisPlayers::replyOf(const QVariantMap& properties)
{
    Reply read{Reply::Outcome::answered};
    read.status = properties.value(QStringLiteral("PlaybackStatus")).toString();
    read.metadata = mprisMap(properties.value(QStringLiteral("Metadata")));
    return read;
}

void SessionMprisPlayers::follow(const QStringList& busNames)
{
    if (!m_bus.isConnected())
        return;
    for (const QString& name : busNames) {
        if (m_watcher->watchedServices().contains(name))
            continue;
        m_watcher->addWatchedService(name);
        auto* answer = new QDBusPendingCallWatcher(
            m_bus.interface()->asyncCall(QStringLiteral("NameHasOwner"), name), m_watcher.get());
        QObject::connect(answer, &QDBusPendingCallWatcher::finished, answer, [this, name](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            const QDBusPendingReply<bool> owned = *done;
            // A notice that came first is newer than this answer.
            if (!owned.isError() && !m_running.contains(name))
                m_running.insert(name, owned.value());
        });
    }
}

bool SessionMprisPlayers::isRunning(const QString& busName)
{
    if (!m_bus.isConnected())
        return false;
    if (const auto known = m_running.constFind(busName); known != m_running.cend())
        return *known;
    // Watched before asking, so a change in between is not missed.
    m_watcher->addWatchedService(busName);
    const bool running = m_bus.interface()->isServiceRegistered(busName).value();
    m_running.insert(busName, running);
    return running;
}

void SessionMprisPlayers::call(const QString& busName, const QString& method, Done done)
{
    const QDBusMessage message = QDBusMessage::createMethodCall(busName, mprisPath, mprisPlayer, method);
    whenAnswered(
        m_bus.asyncCall(message, mprisTimeoutMs), [done](const QDBusMessage&) { done({Reply::Outcome::answered}); },
        done);
}

void SessionMprisPlayers::read(const QString& busName, Done done)
{
    QDBusMessage message = QDBusMessage::createMethodCall(busName, mprisPath,
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("GetAll"));
    message << mprisPlayer;
    whenAnswered(
        m_bus.asyncCall(message, mprisTimeoutMs),
        [done](const QDBusMessage& reply) { done(replyOf(mprisMap(reply.arguments().value(0)))); },
        done);
}

} // namespace Platform::Linux
