#include "Features/Servers/SSHServer.h"

#include "Core/Settings/JsonRecords.h"
#include "Features/Servers/ServerText.h"
#include "Features/Servers/StoredDate.h"

namespace Features::Servers {

namespace {

// An optional member: null reads as missing.
QJsonValue serverOptionalMember(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
}

std::optional<QString> serverOptionalText(const QJsonValue& value, bool& readable)
{
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isString()) {
        readable = false;
        return std::nullopt;
    }
    return value.toString();
}

} // namespace

SSHServer SSHServer::blank()
{
    return SSHServer{.id = QUuid::createUuid()};
}

std::optional<QString> SSHServer::problem() const
{
    if (ServerText::isBlank(name))
        return QStringLiteral("A name is needed.");
    if (ServerText::isBlank(host))
        return QStringLiteral("A host is needed.");
    if (port && !isPortInRange(*port))
        return QStringLiteral("The port has to be between 1 and 65535.");
    return std::nullopt;
}

QString SSHServer::destinationDescription() const
{
    QString text = user ? *user + u'@' + host : host;
    if (port && *port != 22)
        text += u':' + QString::number(*port);
    return text;
}

QJsonObject SSHServer::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("name"), name},
        {QStringLiteral("host"), host},
    };
    if (user)
        object.insert(QStringLiteral("user"), *user);
    if (port)
        object.insert(QStringLiteral("port"), *port);
    if (identityFile)
        object.insert(QStringLiteral("identityFile"), *identityFile);
    if (jumpHost)
        object.insert(QStringLiteral("jumpHost"), *jumpHost);
    if (lastConnected)
        object.insert(QStringLiteral("lastConnected"), StoredDate::text(*lastConnected));
    return object;
}

std::optional<SSHServer> SSHServer::fromJson(const QJsonObject& object)
{
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue name = object.value(QStringLiteral("name"));
    const QJsonValue host = object.value(QStringLiteral("host"));
    if (!id.isString() || !name.isString() || !host.isString())
        return std::nullopt;
    SSHServer server{.id = QUuid::fromString(id.toString()), .name = name.toString(), .host = host.toString()};
    if (server.id.isNull())
        return std::nullopt;
    bool readable = true;
    server.user = serverOptionalText(serverOptionalMember(object, QStringLiteral("user")), readable);
    server.identityFile = serverOptionalText(serverOptionalMember(object, QStringLiteral("identityFile")), readable);
    server.jumpHost = serverOptionalText(serverOptionalMember(object, QStringLiteral("jumpHost")), readable);
    const QJsonValue port = serverOptionalMember(object, QStringLiteral("port"));
    if (!port.isUndefined()) {
        server.port = Core::JsonRecords::wholeNumber(port, std::numeric_limits<qint32>::min(),
                                                     std::numeric_limits<qint32>::max());
        readable = readable && server.port.has_value();
    }
    if (const auto date = serverOptionalText(serverOptionalMember(object, QStringLiteral("lastConnected")), readable)) {
        server.lastConnected = StoredDate::fromText(*date);
        readable = readable && server.lastConnected.has_value();
    }
    if (!readable)
        return std::nullopt;
    return server;
}

} // namespace Features::Servers
