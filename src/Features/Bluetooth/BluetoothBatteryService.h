#pragma once

#include "Features/Bluetooth/BluetoothDevice.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace Core {
class SharedTick;
class TickSubscription;
}

namespace Base {
class QueuedWork;
}

namespace Platform {
class BluetoothAccessories;
}

namespace Features::Bluetooth {

// Publishes the accessories' battery levels: read at start, on every tick
// and, after an accessory comes or goes, at once and again a little later
// (levels arrive after the connection). Reads run on their own queue, one at
// a time; a result older than the latest read or than `stop` is dropped.
class BluetoothBatteryService : public QObject {
    Q_OBJECT
public:
    BluetoothBatteryService(Core::SharedTick& tick, Platform::BluetoothAccessories& accessories, QString memoryPath,
                            int followUpDelayMs = 3000, QObject* parent = nullptr);
    ~BluetoothBatteryService() override;

    void start(double intervalSeconds);
    void stop();
    bool isRunning() const;
    // Starts one read while running and none is under way.
    void refresh();

    const QList<BluetoothDevice>& devices() const { return m_devices; }
    // The connected accessories with at least one level, in `devices` order.
    QList<BluetoothDevice> reporting() const;

signals:
    void devicesChanged();

private:
    void accessoriesChanged();
    void publish(const QList<BluetoothDevice>& devices);

    Core::SharedTick& m_tick;
    Platform::BluetoothAccessories& m_accessories;
    QString m_memoryPath;
    int m_followUpDelayMs;
    QList<BluetoothDevice> m_devices;
    std::unique_ptr<Core::TickSubscription> m_beat;
    bool m_watching = false;
    // Last, so that it is ended first and no read outlives the service.
    std::unique_ptr<Base::QueuedWork> m_reads;
};

} // namespace Features::Bluetooth
