#pragma once

#include "Features/Alerts/AccessoryReading.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Features::Bluetooth {
class BluetoothBatteryService;
struct BluetoothDevice;
}

namespace Features::Alerts {

class AlertService;

// Feeds the accessory battery threshold, at most once a minute: from the
// Bluetooth battery service while it runs and knows accessories, else from
// a read of its own on "com.tessary.app.alerts.accessories". Each accessory
// is judged on its own; the lowest level becomes the threshold's reading.
class AccessoryAlertFeed {
public:
    using ReadAccessories = std::function<QList<Bluetooth::BluetoothDevice>()>;

    // `read` runs on the feed's queue.
    AccessoryAlertFeed(AlertService& alerts, const Bluetooth::BluetoothBatteryService& bluetooth, ReadAccessories read);
    ~AccessoryAlertFeed();

    // One pass of the sampler, `now` in seconds.
    void sample(double now);
    bool isReading() const { return m_inFlight; }

    static QList<AccessoryReading> readings(const QList<Bluetooth::BluetoothDevice>& devices);

private:
    void deliver(const QList<Bluetooth::BluetoothDevice>& devices);

    AlertService& m_alerts;
    const Bluetooth::BluetoothBatteryService& m_bluetooth;
    ReadAccessories m_read;
    std::optional<double> m_lastRead;
    bool m_inFlight = false;
    // Last, so that a read under way ends before the rest goes.
    std::unique_ptr<Base::QueuedWork> m_reads;
};

} // namespace Features::Alerts
