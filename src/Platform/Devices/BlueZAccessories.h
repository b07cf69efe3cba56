#pragma once

#include "Platform/Devices/BluetoothAccessories.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace Platform::Linux {

// The accessories BlueZ knows over D-Bus: each org.bluez.Device1 that is
// connected, with its org.bluez.Battery1 level. BlueZ knows no separate
// levels of earbuds and their case.
class BlueZAccessories : public BluetoothAccessories {
    Q_OBJECT
public:
    // `busName` names a connection made with QDBusConnection::connectToBus;
    // empty means the system bus.
    explicit BlueZAccessories(QString busName = {}, QObject* parent = nullptr);

    QList<QVariantMap> connected() const override;
    bool watch() override;
    void unwatch() override;

    // A managed object's interfaces as one connected accessory's properties;
    // nothing when it is no connected device.
    static std::optional<QVariantMap> accessoryOf(const QMap<QString, QVariantMap>& object);

private slots:
    void somethingChanged();

private:
    QString m_busName;
    bool m_watching = false;
};

} // namespace Platform::Linux
