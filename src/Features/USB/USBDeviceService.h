#pragma once

#include "Features/USB/USBDevice.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Platform {
class UsbDevices;
}

namespace Features::USB {

// Keeps the list of USB devices while at least one named consumer
// ("menuBar", "system") wants it: read when the first consumer comes and
// after every plug and unplug, never on a timer. A read older than the
// latest, or finished after the last consumer left, is dropped.
class USBDeviceService : public QObject {
    Q_OBJECT
public:
    explicit USBDeviceService(Platform::UsbDevices& usb, QObject* parent = nullptr);
    ~USBDeviceService() override;

    void setConsumer(const QString& name, bool active);
    void refresh();

    // None while no consumer is set and until the first read after one is.
    const std::optional<QList<USBDevice>>& devices() const { return m_devices; }
    bool isWatching() const { return !m_consumers.isEmpty(); }

signals:
    void devicesChanged();

private:
    void publish(const QList<USBDevice>& devices);

    Platform::UsbDevices& m_usb;
    std::optional<QList<USBDevice>> m_devices;
    QSet<QString> m_consumers;
    bool m_notified = false;
    // Last, so that it is ended first and no read outlives the service.
    std::unique_ptr<Base::QueuedWork> m_reads;
};

} // namespace Features::USB
