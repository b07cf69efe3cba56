#include "Features/Servers/Tunnel.h"

#include "Core/Settings/JsonRecords.h"
#include "Features/Servers/ServerText.h"

namespace Features::Servers {

namespace {

bool isTunnelPortInRange(qint64 port)
{
    return port >= 1 && port <= 65535;
}

bool isPlainHostCharacter(char32_t scalar)
{
    switch (QChar::category(scalar)) {
    case QChar::Letter_Uppercase: case QChar::Letter_Lowercase: case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier: case QChar::Letter_Other: case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining: case QChar::Mark_Enclosing: case QChar::Number_DecimalDigit:
    case QChar::Number_Letter: case QChar::Number_Other:
        return true;
    default:
        return scalar == U'.' || scalar == U'-' || scalar == U'_' || scalar == U'[' || scalar == U']'
               || scalar == U':';
    }
}

} // namespace

QString Tunnel::kindName(Kind kind)
{
    switch (kind) {
    case Kind::local: return QStringLiteral("local");
    case Kind::remote: return QStringLiteral("remote");
    case Kind::dynamic: return QStringLiteral("dynamic");
    }
    return QStringLiteral("local");
}

std::optional<Tunnel::Kind> Tunnel::kindNamed(const QString& name)
{
    for (Kind kind : allKinds()) {
        if (kindName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

QString Tunnel::summary() const
{
    const QString arrow = QStringLiteral(" \u2192 ");
    switch (kind) {
    case Kind::local:
        return QStringLiteral("localhost:%1").arg(localPort) + arrow + targetHost + u':' + QString::number(remotePort);
    case Kind::remote:
        return QStringLiteral("server:%1").arg(remotePort) + arrow + targetHost + u':' + QString::number(localPort)
               + QStringLiteral(" here");
    case Kind::dynamic:
        return QStringLiteral("SOCKS on localhost:%1").arg(localPort);
    }
    return {};
}

std::optional<QString> Tunnel::problem() const
{
    if (ServerText::isBlank(name))
        return QStringLiteral("A name is needed.");
    if (!isTunnelPortInRange(localPort))
        return QStringLiteral("The port on this computer has to be between 1 and 65535.");
    if (kind != Kind::dynamic) {
        if (!isTunnelPortInRange(remotePort))
            return QStringLiteral("The far port has to be between 1 and 65535.");
        if (!isPlainHost(targetHost))
            return QStringLiteral("The host is a name or an address, with no spaces.");
    }
    if (localPort < 1024 && kind != Kind::remote)
        return QStringLiteral("Ports below 1024 on this computer need an administrator. Use 1024 or above.");
    return std::nullopt;
}

bool Tunnel::isPlainHost(const QString& host)
{
    if (host.isEmpty() || host.startsWith(u'-'))
        return false;
    const QList<uint> scalars = host.toUcs4();
    if (scalars.size() > 253)
        return false;
    return std::all_of(scalars.begin(), scalars.end(), [](uint scalar) { return isPlainHostCharacter(scalar); });
}

QJsonObject Tunnel::toJson() const
{
    return {
        {QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("serverID"), serverID.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("name"), name},
        {QStringLiteral("kind"), kindName(kind)},
        {QStringLiteral("localPort"), localPort},
        {QStringLiteral("targetHost"), targetHost},
        {QStringLiteral("remotePort"), remotePort},
        {QStringLiteral("startsAtLaunch"), startsAtLaunch},
    };
}

std::optional<Tunnel> Tunnel::fromJson(const QJsonObject& object)
{
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue serverID = object.value(QStringLiteral("serverID"));
    const QJsonValue name = object.value(QStringLiteral("name"));
    const QJsonValue kind = object.value(QStringLiteral("kind"));
    const QJsonValue targetHost = object.value(QStringLiteral("targetHost"));
    const QJsonValue startsAtLaunch = object.value(QStringLiteral("startsAtLaunch"));
    if (!id.isString() || !serverID.isString() || !name.isString() || !kind.isString() || !targetHost.isString()
        || !startsAtLaunch.isBool())
        return std::nullopt;
    const auto localPort = Core::JsonRecords::wholeNumber(object.value(QStringLiteral("localPort")),
                                                          std::numeric_limits<qint32>::min(),
                                                          std::numeric_limits<qint32>::max());
    const auto remotePort = Core::JsonRecords::wholeNumber(object.value(QStringLiteral("remotePort")),
                                                           std::numeric_limits<qint32>::min(),
                                                           std::numeric_limits<qint32>::max());
    const auto kindValue = kindNamed(kind.toString());
    Tunnel tunnel{.id = QUuid::fromString(id.toString()), .serverID = QUuid::fromString(serverID.toString())};
    if (!localPort || !remotePort || !kindValue || tunnel.id.isNull() || tunnel.serverID.isNull())
        return std::nullopt;
    tunnel.name = name.toString();
    tunnel.kind = *kindValue;
    tunnel.localPort = *localPort;
    tunnel.targetHost = targetHost.toString();
    tunnel.remotePort = *remotePort;
    tunnel.startsAtLaunch = startsAtLaunch.toBool();
    return tunnel;
}

} // namespace Features::Servers
