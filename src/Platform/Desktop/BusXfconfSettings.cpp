#include "Platform/Desktop/BusXfconfSettings.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QStringList>

namespace Platform::Linux {

namespace {

constexpr int xfconfTimeoutMs = 1000;

QDBusMessage xfconfCall(const QString& method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.xfce.Xfconf"), QStringLiteral("/org/xfce/Xfconf"),
                                          QStringLiteral("org.xfce.Xfconf"), method);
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

std::optional<QVariant> BusXfconfSettings::read(const QString& channel, const QString& property)
{
    if (!m_xfceSession || !m_bus.isConnected())
        return std::nullopt;
    QDBusMessage call = xfconfCall(QStringLiteral("GetProperty"));
    call << channel << property;
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, xfconfTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return valueOf(reply.arguments().constFirst());
}

Base::Result<void> BusXfconfSettings::write(const QString& channel, const QString& property, const QVariant& value)
{
    if (!m_xfceSession || !m_bus.isConnected())
        return Base::failure(QStringLiteral("This session has no Xfce settings."));
    QDBusMessage call = xfconfCall(QStringLiteral("SetProperty"));
    call << channel << property << QVariant::fromValue(QDBusVariant(value));
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, xfconfTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return Base::failure(reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage());
    return {};
}

} // namespace Platform::Linux
