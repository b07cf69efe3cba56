#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>

// An application exporting its actions on the bus as GApplication does: it
// describes "quit" and records the actions it is asked to run.
class ExportedActions : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() == QLatin1String("org.gtk.Actions") && message.member() == QLatin1String("Describe")) {
            if (message.arguments().value(0).toString() == QLatin1String("quit"))
                connection.send(message.createReply(QVariantList{}));
            else
                connection.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such action")));
            return true;
        }
        if (message.interface() == QLatin1String("org.freedesktop.Application")
            && message.member() == QLatin1String("ActivateAction")) {
            activated.append(message.arguments().value(0).toString());
            connection.send(message.createReply());
            return true;
        }
        return false;
    }

    QStringList activated;
};
