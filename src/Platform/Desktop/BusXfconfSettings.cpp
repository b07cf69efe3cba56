#include "Platform/Desktop/BusXfconfSettings.h"

#include "Base/Log/Log.h"
#include "Platform/ServiceSilence.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QStringList>

namespace Platform::Linux {

namespace {

constexpr int xfconfTimeoutMs = 1000;
const QString xfconfService = QStringLiteral("org.xfce.Xfconf");
const QString xfconfPath = QStringLiteral("/org/xfce/Xfconf");

QDBusMessage xfconfCall(const QString& method)
{
    return QDBusMessage::createMethodCall(xfconfService, xfconfPath, xfconfService, method);
}

QString xfconfKey(const QString& channel, const QString& property)
{
    return channel + u' ' + property;
}

bool namesXfce(const QByteArray& desktops)
{
    for (const QString& name : QString::fromUtf8(desktops).split(u':')) {
        if (name.compare(QLatin1String("XFCE"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

BusXfconfSettings::BusXfconfSettings()
    : BusXfconfSettings(QDBusConnection::sessionBus(), namesXfce(qgetenv("XDG_CURRENT_DESKTOP")))
{
}

BusXfconfSettings::BusXfconfSettings(QDBusConnection bus, bool xfceSession)
    : m_bus(std::move(bus)), m_xfceSession(xfceSession)
{
}

BusXfconfSettings::~BusXfconfSettings() = default;

std::optional<QVariant> BusXfconfSettings::valueOf(const QVariant& answer)
{
    const QVariant value = answer.canConvert<QDBusVariant>() ? answer.value<QDBusVariant>().variant() : answer;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
        return value;
    default:
        return std::nullopt;
    }
}

void BusXfconfSettings::watch()
{
    if (m_watching)
        return;
    m_watching = true;
    // Any sender: naming the service would have Qt look its owner up first.
    m_bus.connect(QString(), xfconfPath, xfconfService, QStringLiteral("PropertyChanged"), this,
                  SLOT(propertyChanged(QDBusMessage)));
    m_bus.connect(QString(), xfconfPath, xfconfService, QStringLiteral("PropertyRemoved"), this,
                  SLOT(propertyRemoved(QDBusMessage)));
    m_daemon = new QDBusServiceWatcher(xfconfService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_daemon, &QDBusServiceWatcher::serviceOwnerChanged, this, &BusXfconfSettings::askAllAgain);
}

std::optional<QVariant> BusXfconfSettings::read(const QString& channel, const QString& property)
{
    if (!m_xfceSession || !m_bus.isConnected())
        return std::nullopt;
    watch();
    const auto known = m_known.constFind(xfconfKey(channel, property));
    if (known != m_known.constEnd())
        return known->value;
    ask(channel, property);
    return std::nullopt;
}

void BusXfconfSettings::ask(const QString& channel, const QString& property)
{
    const QString key = xfconfKey(channel, property);
    if (m_asking.contains(key))
        return;
    m_asking.insert(key);
    QDBusMessage call = xfconfCall(QStringLiteral("GetProperty"));
    call << channel << property;
    auto* answer = new QDBusPendingCallWatcher(m_bus.asyncCall(call, xfconfTimeoutMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this, channel, property, key](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        m_asking.remove(key);
        const QDBusMessage reply = done->reply();
        if (reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply"))
            Base::Log::settings().error("Xfce's settings service did not answer for {}", Base::pub(key));
        const bool answered = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
        keep(channel, property, answered ? valueOf(reply.arguments().constFirst()) : std::nullopt);
    });
}

void BusXfconfSettings::keep(const QString& channel, const QString& property, const std::optional<QVariant>& value)
{
    const QString key = xfconfKey(channel, property);
    const auto known = m_known.constFind(key);
    if (known != m_known.constEnd() && known->value == value)
        return;
    m_known.insert(key, {channel, property, value});
    emit changed();
}

std::optional<BusXfconfSettings::Change> BusXfconfSettings::changeIn(const QVariantList& arguments)
{
    if (arguments.size() != 3 || arguments.at(0).typeId() != QMetaType::QString
        || arguments.at(1).typeId() != QMetaType::QString)
        return std::nullopt;
    return Change{arguments.at(0).toString(), arguments.at(1).toString(), valueOf(arguments.at(2))};
}

void BusXfconfSettings::propertyChanged(const QDBusMessage& message)
{
    const std::optional<Change> change = changeIn(message.arguments());
    if (change && m_known.contains(xfconfKey(change->channel, change->property)))
        keep(change->channel, change->property, change->value);
}

void BusXfconfSettings::propertyRemoved(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    const QString channel = arguments.value(0).toString();
    const QString property = arguments.value(1).toString();
    if (m_known.contains(xfconfKey(channel, property)))
        keep(channel, property, std::nullopt);
}

void BusXfconfSettings::askAllAgain()
{
    for (const Known& known : std::as_const(m_known))
        ask(known.channel, known.property);
}

Base::Result<void> BusXfconfSettings::write(const QString& channel, const QString& property, const QVariant& value)
{
    if (!m_xfceSession || !m_bus.isConnected())
        return Base::failure(QStringLiteral("This session has no Xfce settings."));
    watch();
    QDBusMessage call = xfconfCall(QStringLiteral("SetProperty"));
    call << channel << property << QVariant::fromValue(QDBusVariant(value));
    auto* answer = new QDBusPendingCallWatcher(m_bus.asyncCall(call, xfconfTimeoutMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this, channel, property](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusMessage reply = done->reply();
        if (reply.type() == QDBusMessage::ReplyMessage)
            return;
        const QString why = reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply")
                                ? ServiceSilence::sentence(QStringLiteral("Xfce's settings service (xfconfd)"))
                                : (reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage());
        Base::Log::settings().error("Xfce's settings service did not take {}: {}", Base::pub(xfconfKey(channel, property)),
                                    Base::pub(why));
        m_known.remove(xfconfKey(channel, property));
        ask(channel, property);
        emit refused(channel, property, why);
    });
    keep(channel, property, valueOf(value));
    return {};
}

} // namespace Platform::Linux
