#pragma once

#include "Platform/Devices/UsbDevices.h"

#include <QString>

class QSocketNotifier;

namespace Platform::Linux {

// Lists /sys/bus/usb/devices (or the same layout under another root) and
// hears the kernel's device events on a netlink socket, so nothing polls.
class SysfsUsbDevices : public UsbDevices {
    Q_OBJECT
public:
    explicit SysfsUsbDevices(QString root = QStringLiteral("/sys/bus/usb/devices"), QObject* parent = nullptr);
    ~SysfsUsbDevices() override;

    QList<UsbDeviceEntry> entries() const override;
    bool watch() override;
    void unwatch() override;

    // Whether one kernel event message is about a whole USB device.
    static bool concernsUsbDevice(const QByteArray& message);

private:
    void readEvents();

    QString m_root;
    int m_socket = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace Platform::Linux
