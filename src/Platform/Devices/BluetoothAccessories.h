#pragma once

#include <QList>
#include <QObject>
#include <QVariantMap>

namespace Platform {

// The Bluetooth accessories connected now, each as a property dictionary
// under these keys, those the system knows: "DeviceAddress" (text),
// "Product" (text), "Name" (text), "BatteryPercent", "BatteryPercentLeft",
// "BatteryPercentRight", "BatteryPercentCase" (whole numbers as the system
// gives them, unchecked). `changed` tells that an accessory came, went or
// changed its level while watching.
class BluetoothAccessories : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~BluetoothAccessories() override = default;

    // Safe from any thread; nothing when the system's Bluetooth service
    // cannot be asked.
    virtual QList<QVariantMap> connected() const = 0;

    // On the GUI thread. Gives whether changes will be told.
    virtual bool watch() = 0;
    virtual void unwatch() = 0;

signals:
    void changed();
};

} // namespace Platform
