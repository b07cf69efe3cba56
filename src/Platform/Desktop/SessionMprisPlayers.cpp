#include "Platform/Desktop/SessionMprisPlayers.h"

#include "Platform/Desktop/MprisPlayerWatch.h"

#include "Base/Text/CappedText.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <algorithm>

namespace Platform::Linux {

namespace {

constexpr int mprisTimeoutMs = 2000;
const QString mprisPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString mprisPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString mprisRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString busProperties = QStringLiteral("org.freedesktop.DBus.Properties");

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

SessionMprisPlayers::~SessionMprisPlayers()
{
    qDeleteAll(m_watches);
}

void SessionMprisPlayers::identify(Player& player, const QVariantMap& properties)
{
    const QVariant identity = properties.value(QStringLiteral("Identity"));
    const QVariant entry = properties.value(QStringLiteral("DesktopEntry"));
    if (identity.typeId() == QMetaType::QString) {
        const QString text = identity.toString();
        player.identity = Base::cappedText(QStringView(text).trimmed(), Player::longestIdentity).trimmed();
    }
    if (entry.typeId() == QMetaType::QString)
        player.desktopEntry = entry.toString().trimmed();
}

QList<MprisPlayers::Player> SessionMprisPlayers::players()
{
    followAll();
    QList<Player> list = m_players.values();
    std::sort(list.begin(), list.end(), [](const Player& a, const Player& b) { return a.busName < b.busName; });
    return list;
}

void SessionMprisPlayers::followAll()
{
    if (m_followsAll || !m_bus.isConnected())
        return;
    m_followsAll = true;
    m_allWatcher = std::make_unique<QDBusServiceWatcher>();
    m_allWatcher->setConnection(m_bus);
    m_allWatcher->setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    // Names in the MPRIS namespace only (the bus's arg0namespace), so no
    // other name's coming and going wakes this process.
    m_allWatcher->addWatchedService(busNamePrefix.chopped(1) + u'*');
    // A name that passes from one program to another is another player.
    QObject::connect(m_allWatcher.get(), &QDBusServiceWatcher::serviceOwnerChanged, m_allWatcher.get(),
                     [this](const QString& name, const QString& oldOwner, const QString& newOwner) {
                         if (!oldOwner.isEmpty())
                             gone(name);
                         if (!newOwner.isEmpty())
                             appeared(name);
                     });
    auto* listing = new QDBusPendingCallWatcher(m_bus.interface()->asyncCall(QStringLiteral("ListNames")),
                                                m_allWatcher.get());
    QObject::connect(listing, &QDBusPendingCallWatcher::finished, listing, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<QStringList> names = *done;
        if (names.isError())
            return;
        for (const QString& name : names.value()) {
            if (name.startsWith(busNamePrefix))
                appeared(name);
        }
    });
}

void SessionMprisPlayers::gone(const QString& busName)
{
    m_players.remove(busName);
    m_appearances.remove(busName);
    if (MprisPlayerWatch* watch = m_watches.take(busName)) {
        m_bus.disconnect(busName, mprisPath, busProperties, QStringLiteral("PropertiesChanged"), watch,
                         SLOT(changed(QString, QVariantMap, QStringList)));
        delete watch;
    }
}

void SessionMprisPlayers::appeared(const QString& busName)
{
    if (m_players.contains(busName) || !busName.startsWith(busNamePrefix) || busName.size() <= busNamePrefix.size())
        return;
    m_players.insert(busName, Player{busName});
    const quint64 appearance = ++m_appeared;
    m_appearances.insert(busName, appearance);
    const auto current = [this, busName, appearance] { return m_appearances.value(busName) == appearance; };
    auto* watch = new MprisPlayerWatch(busName, [this](const QString& name, const QVariantMap& changed) {
        if (changed.contains(QStringLiteral("PlaybackStatus")))
            heard(name, changed.value(QStringLiteral("PlaybackStatus")).toString());
    });
    m_watches.insert(busName, watch);
    m_bus.connect(busName, mprisPath, busProperties, QStringLiteral("PropertiesChanged"), watch,
                  SLOT(changed(QString, QVariantMap, QStringList)));
    QDBusMessage root = QDBusMessage::createMethodCall(busName, mprisPath, busProperties, QStringLiteral("GetAll"));
    root << mprisRoot;
    whenAnswered(
        m_bus.asyncCall(root, mprisTimeoutMs),
        [this, busName, current](const QDBusMessage& reply) {
            if (const auto known = m_players.find(busName); known != m_players.end() && current())
                identify(*known, mprisMap(reply.arguments().value(0)));
        },
        [](Reply) {});
    read(busName, [this, busName, current](Reply reply) {
        if (reply.outcome == Reply::Outcome::answered && current())
            heard(busName, reply.status);
    });
}

void SessionMprisPlayers::heard(const QString& busName, const QString& status)
{
    const auto known = m_players.find(busName);
    if (known == m_players.end())
        return;
    if (status == QLatin1String("Playing") && known->status != status)
        known->lastPlayed = ++m_plays;
    known->status = status;
}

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
    if (m_followsAll && m_players.contains(busName))
        return true;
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
