#include "Platform/Network/FakeNetworkManagerService.h"

#include <QDBusConnection>
#include <QDBusMessage>

bool FakeNetworkManagerService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    calls.append(message.member() + u' ' + message.path());
    if (message.interface() == u"org.freedesktop.DBus.Properties" && message.member() == u"GetAll") {
        const QString interface = message.arguments().value(0).toString();
        if (!properties.value(message.path()).contains(interface)) {
            connection.send(message.createErrorReply(QDBusError::UnknownObject, QStringLiteral("No such object")));
            return true;
        }
        connection.send(message.createReply(QVariant::fromValue(properties[message.path()][interface])));
        return true;
    }
    if (const auto handler = methods.find(message.member()); handler != methods.end()) {
        // A handler that makes no message takes the call and never answers.
        if (const QDBusMessage reply = handler.value()(message); reply.type() != QDBusMessage::InvalidMessage)
            connection.send(reply);
        return true;
    }
    connection.send(message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("Not served")));
    return true;
}
