#pragma once

#include "Platform/Devices/UsbDeviceEntry.h"

#include <QList>
#include <QObject>

namespace Platform {

// The USB devices plugged in now; `changed` tells that one was plugged in or
// out while watching.
class UsbDevices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~UsbDevices() override = default;

    // Safe from any thread; a device whose folder cannot be read is left out.
    virtual QList<UsbDeviceEntry> entries() const = 0;

    // On the GUI thread. Gives whether changes will be told.
    virtual bool watch() = 0;
    virtual void unwatch() = 0;

signals:
    void changed();
};

} // namespace Platform
