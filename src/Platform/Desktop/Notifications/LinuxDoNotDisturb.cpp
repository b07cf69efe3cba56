#include "Platform/Desktop/Notifications/LinuxDoNotDisturb.h"

#include "Base/Process/Subprocess.h"
#include "Platform/Desktop/DesktopBus.h"
#include "Platform/Desktop/DesktopSettings.h"
#include "Platform/Desktop/GioDesktopSettings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFileInfo>
#include <QList>

#include <utility>

namespace Platform::Linux {

namespace {

const QString bannersSchema = QStringLiteral("org.gnome.desktop.notifications");
const QString bannersKey = QStringLiteral("show-banners");
const QStringList xfceProperty{QStringLiteral("-c"), QStringLiteral("xfce4-notifyd"), QStringLiteral("-p"),
                               QStringLiteral("/do-not-disturb")};
constexpr int xfconfSeconds = 2;
const QString inhibitingServer = QStringLiteral("org.freedesktop.Notifications");
const QString inhibitingPath = QStringLiteral("/org/freedesktop/Notifications");
// A server that does not answer soon is taken as one without the switch.
constexpr int busMs = 1000;

QDBusMessage notificationsCall(const QString& interface, const QString& member, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(inhibitingServer, inhibitingPath, interface, member);
    call.setArguments(arguments);
    return call;
}

} // namespace

LinuxDoNotDisturb::LinuxDoNotDisturb()
    : LinuxDoNotDisturb(*new GioDesktopSettings)
{
    m_ownSettings.reset(&m_settings);
}

LinuxDoNotDisturb::~LinuxDoNotDisturb() = default;

LinuxDoNotDisturb::LinuxDoNotDisturb(DesktopSettings& settings, const QByteArray& desktop, QString xfconfQuery,
                                     QString busAddress)
    : m_settings(settings), m_xfconfQuery(std::move(xfconfQuery)), m_busAddress(std::move(busAddress))
{
    const QList<QByteArray> names = desktop.split(':');
    if (names.contains("GNOME"))
        m_kind = Kind::gnome;
    else if (names.contains("XFCE"))
        m_kind = Kind::xfce;
    else if (names.contains("KDE"))
        m_kind = Kind::kde;
}

Base::Result<std::optional<bool>> LinuxDoNotDisturb::isOn()
{
    using Reading = std::optional<bool>;
    switch (m_kind) {
    case Kind::gnome: {
        const std::optional<QVariant> banners = m_settings.read(bannersSchema, bannersKey);
        return banners ? Reading(!banners->toBool()) : Reading();
    }
    case Kind::xfce: {
        const auto output = Base::Subprocess::run(m_xfconfQuery, xfceProperty, xfconfSeconds);
        if (!output) {
            // Installed and not done in its time: xfconfd did not answer it.
            if (QFileInfo(m_xfconfQuery).isExecutable())
                return Base::failure(QStringLiteral("the desktop's settings service"));
            return Reading();
        }
        // A daemon that never stored the property has it off.
        if (output->status != 0)
            return Reading(false);
        return Reading(output->standardOut.trimmed() == QStringLiteral("true"));
    }
    case Kind::kde:
        return m_inhibition ? Base::Result<Reading>(Reading(true)) : inhibitedOnBus();
    case Kind::none:
        return Reading();
    }
    return Reading();
}

bool LinuxDoNotDisturb::setOn(bool on)
{
    switch (m_kind) {
    case Kind::gnome:
        return m_settings.read(bannersSchema, bannersKey) && bool(m_settings.write(bannersSchema, bannersKey, !on));
    case Kind::xfce: {
        const QStringList value{QStringLiteral("-s"), on ? QStringLiteral("true") : QStringLiteral("false")};
        const auto changed = Base::Subprocess::run(m_xfconfQuery, xfceProperty + value, xfconfSeconds);
        if (changed && changed->status == 0)
            return true;
        // A property the daemon never stored is made, with its type.
        const QStringList made{QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("bool")};
        const auto created = Base::Subprocess::run(m_xfconfQuery, xfceProperty + made + value, xfconfSeconds);
        return created && created->status == 0;
    }
    case Kind::kde:
        return on ? inhibit() : uninhibit();
    case Kind::none:
        return false;
    }
    return false;
}

Base::Result<std::optional<bool>> LinuxDoNotDisturb::inhibitedOnBus() const
{
    using Reading = std::optional<bool>;
    // Only KDE's server has the property; any other answers with an error.
    const QDBusMessage reply = DesktopBus::connection(m_busAddress)
                                   .call(notificationsCall(QStringLiteral("org.freedesktop.DBus.Properties"),
                                                           QStringLiteral("Get"),
                                                           {inhibitingServer, QStringLiteral("Inhibited")}),
                                         QDBus::Block, busMs);
    if (reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply"))
        return Base::failure(QStringLiteral("the notification server"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return Reading();
    const QVariant inhibited = qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
    if (inhibited.typeId() != QMetaType::Bool)
        return Reading();
    return Reading(inhibited.toBool());
}

bool LinuxDoNotDisturb::inhibit()
{
    if (m_inhibition)
        return true;
    const QDBusMessage reply =
        DesktopBus::connection(m_busAddress)
            .call(notificationsCall(inhibitingServer, QStringLiteral("Inhibit"),
                                    {QStringLiteral("tessary"), QStringLiteral("Focus session"), QVariantMap()}),
                  QDBus::Block, busMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1
        || reply.arguments().constFirst().typeId() != QMetaType::UInt)
        return false;
    m_inhibition = reply.arguments().constFirst().toUInt();
    return true;
}

bool LinuxDoNotDisturb::uninhibit()
{
    // None held: an earlier run's inhibition ended with its connection.
    if (!m_inhibition)
        return true;
    const uint cookie = *std::exchange(m_inhibition, std::nullopt);
    const QDBusMessage reply =
        DesktopBus::connection(m_busAddress)
            .call(notificationsCall(inhibitingServer, QStringLiteral("UnInhibit"), {cookie}), QDBus::Block, busMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace Platform::Linux
