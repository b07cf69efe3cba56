#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>

// udisks2 as far as ejecting goes: one USB stick that can be powered off,
// whose file system refuses to unmount while `busy` is set. Serve it at
// "/org/freedesktop/UDisks2" with its sub-paths under "org.freedesktop.UDisks2".
class FakeUDisks : public QDBusVirtualObject {
public:
    static inline const QString drivePath = QStringLiteral("/org/freedesktop/UDisks2/drives/Stick");

    QStringList calls;
    bool busy = false;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        calls.append(message.member() + u' ' + message.path());
        if (message.member() == QStringLiteral("Unmount") && busy) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.UDisks2.Error.DeviceBusy"),
                                                     QStringLiteral("Error unmounting /dev/sdb1: target is busy")));
        } else if (message.member() == QStringLiteral("Get")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusObjectPath(drivePath))))));
        } else if (message.member() == QStringLiteral("GetAll")) {
            const QVariantMap drive{{"Ejectable", false}, {"CanPowerOff", true}};
            connection.send(message.createReply(QVariant::fromValue(drive)));
        } else {
            connection.send(message.createReply());
        }
        return true;
    }
};
