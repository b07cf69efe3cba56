#include "Platform/Network/Connections/NetworkManagerVpnConnections.h"

#include "Base/Log/Log.h"
#include "Base/Process/LoggedLaunch.h"
#include "Platform/ServiceSilence.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QStandardPaths>

#include <memory>

namespace Platform::Linux {

namespace {

const QString settingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
const QString settingsInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings");
const QString connectionInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
const QString activeInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");

bool isVpnType(const QString& type)
{
    return type == u"vpn" || type == u"wireguard";
}

// Answers gathered from requests sent side by side, handed on once all came.
template <typename T> struct Gathering {
    QList<std::optional<T>> answers;
    qsizetype left = 0;
};

} // namespace

NetworkManagerVpnConnections::NetworkManagerVpnConnections(QString busAddress) : m_bus(std::move(busAddress)) {}

VpnConnections::State NetworkManagerVpnConnections::stateOf(uint activeState)
{
    switch (activeState) {
    case 1: return State::connecting;
    case 2: return State::connected;
    case 3: return State::disconnecting;
    case 4: return State::disconnected;
    default: return State::unavailable;
    }
}

std::optional<VpnConnections::Configuration>
NetworkManagerVpnConnections::configurationOf(const QMap<QString, QVariantMap>& settings)
{
    const QVariantMap connection = settings.value(QStringLiteral("connection"));
    const QString uuid = connection.value(QStringLiteral("uuid")).toString();
    if (!isVpnType(connection.value(QStringLiteral("type")).toString()) || uuid.isEmpty())
        return std::nullopt;
    return Configuration{uuid, connection.value(QStringLiteral("id")).toString()};
}

void NetworkManagerVpnConnections::readActive(QObject* context, std::function<void(QList<Active>)> done) const
{
    m_bus.properties(NetworkManagerBus::rootPath, NetworkManagerBus::rootInterface, context,
                     [this, context, done = std::move(done)](const QVariantMap& manager) {
                         const QStringList paths = NetworkManagerBus::objectPaths(manager.value(QStringLiteral("ActiveConnections")));
                         if (paths.isEmpty())
                             return done({});
                         auto gathering = std::make_shared<Gathering<Active>>();
                         gathering->answers.resize(paths.size());
                         gathering->left = paths.size();
                         for (qsizetype i = 0; i < paths.size(); ++i) {
                             m_bus.properties(paths[i], activeInterface, context, [gathering, i, path = paths[i], done](const QVariantMap& active) {
                                 gathering->answers[i] = Active{path, active.value(QStringLiteral("Uuid")).toString(),
                                                                active.value(QStringLiteral("State")).toUInt()};
                                 if (--gathering->left > 0)
                                     return;
                                 QList<Active> all;
                                 for (const auto& answer : gathering->answers)
                                     all.append(*answer);
                                 done(all);
                             });
                         }
                     });
}

void NetworkManagerVpnConnections::read(QObject* context, std::function<void(QList<Configuration>)> done)
{
    m_bus.call(settingsPath, settingsInterface, QStringLiteral("ListConnections"), {}, context,
               [this, context, done = std::move(done)](const QVariantList& reply, const QString& error) {
                   // Without NetworkManager nothing lists VPNs, which is not the same
                   // as none; one that did not answer is said as such.
                   m_unavailable = error.isEmpty() ? std::nullopt
                                   : ServiceSilence::isSentence(error)
                                       ? std::optional(error)
                                       : std::optional(QStringLiteral(
                                             "NetworkManager is not running, so no VPN can be listed."));
                   const QStringList paths = reply.isEmpty() ? QStringList() : NetworkManagerBus::objectPaths(reply.first());
                   auto gathering = std::make_shared<Gathering<Configuration>>();
                   gathering->answers.resize(paths.size());
                   gathering->left = paths.size();
                   auto whenAllRead = [this, context, gathering, done] {
                       readActive(context, [gathering, done](const QList<Active>& active) {
                           QList<Configuration> configurations;
                           for (const auto& answer : gathering->answers) {
                               if (!answer)
                                   continue;
                               Configuration configuration = *answer;
                               for (const Active& connection : active) {
                                   if (connection.uuid == configuration.serviceID)
                                       configuration.state = stateOf(connection.state);
                               }
                               configurations.append(configuration);
                           }
                           done(configurations);
                       });
                   };
                   if (paths.isEmpty())
                       return whenAllRead();
                   for (qsizetype i = 0; i < paths.size(); ++i) {
                       m_bus.call(paths[i], connectionInterface, QStringLiteral("GetSettings"), {}, context,
                                  [gathering, i, whenAllRead](const QVariantList& settingsReply, const QString&) {
                                      QMap<QString, QVariantMap> settings;
                                      if (!settingsReply.isEmpty() && settingsReply.first().canConvert<QDBusArgument>())
                                          qvariant_cast<QDBusArgument>(settingsReply.first()) >> settings;
                                      gathering->answers[i] = configurationOf(settings);
                                      if (--gathering->left == 0)
                                          whenAllRead();
                                  });
                   }
               });
}

void NetworkManagerVpnConnections::start(const QString& serviceID, QObject* context, std::function<void(Outcome)> done)
{
    m_bus.call(settingsPath, settingsInterface, QStringLiteral("GetConnectionByUuid"), {serviceID}, context,
               [this, context, done = std::move(done)](const QVariantList& reply, const QString& error) {
                   if (!error.isEmpty() || reply.isEmpty())
                       return done(Outcome::unavailable);
                   const QDBusObjectPath none(QStringLiteral("/"));
                   m_bus.call(NetworkManagerBus::rootPath, NetworkManagerBus::rootInterface, QStringLiteral("ActivateConnection"),
                              {reply.first(), QVariant::fromValue(none), QVariant::fromValue(none)}, context,
                              [done](const QVariantList&, const QString& activationError) {
                                  done(activationError.isEmpty() ? Outcome::accepted : Outcome::failed);
                              });
               });
}

void NetworkManagerVpnConnections::stop(const QString& serviceID, QObject* context, std::function<void(Outcome)> done)
{
    readActive(context, [this, serviceID, context, done = std::move(done)](const QList<Active>& active) {
        for (const Active& connection : active) {
            if (connection.uuid != serviceID)
                continue;
            m_bus.call(NetworkManagerBus::rootPath, NetworkManagerBus::rootInterface, QStringLiteral("DeactivateConnection"),
                       {QVariant::fromValue(QDBusObjectPath(connection.path))}, context,
                       [done](const QVariantList&, const QString& error) { done(error.isEmpty() ? Outcome::accepted : Outcome::failed); });
            return;
        }
        done(Outcome::failed);
    });
}

namespace {

// NetworkManager's own editor, else the desktop's settings at their network page.
std::optional<Base::ChildProcess::Launch> vpnSettingsProgram()
{
    const std::pair<const char*, QStringList> programs[] = {
        {"nm-connection-editor", {}},
        {"gnome-control-center", {QStringLiteral("network")}},
        {"systemsettings", {QStringLiteral("kcm_networkmanagement")}},
    };
    for (const auto& [name, arguments] : programs) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return Base::ChildProcess::Launch{.executable = path, .arguments = arguments};
    }
    return std::nullopt;
}

} // namespace

bool NetworkManagerVpnConnections::openSettings()
{
    const std::optional<Base::ChildProcess::Launch> program = vpnSettingsProgram();
    return program && Base::LoggedLaunch::start(*program, Base::Log::vpn());
}

bool NetworkManagerVpnConnections::canOpenSettings() const
{
    return vpnSettingsProgram().has_value();
}

} // namespace Platform::Linux
