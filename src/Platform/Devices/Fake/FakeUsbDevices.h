#pragma once

#include "Platform/Devices/Fake/FakeDeviceList.h"
#include "Platform/Devices/UsbDevices.h"

namespace Platform::Fake {

// USB devices a test sets; `announceChange` plays a plug or an unplug.
class FakeUsbDevices : public UsbDevices {
    Q_OBJECT
public:
    QList<UsbDeviceEntry> entries() const override { return m_list.read(); }
    bool watch() override { return m_list.watch(); }
    void unwatch() override { m_list.unwatch(); }

    void setEntries(const QList<UsbDeviceEntry>& entries) { m_list.set(entries); }
    void setCanWatch(bool canWatch) { m_list.setCanWatch(canWatch); }
    bool isWatching() const { return m_list.isWatching(); }
    int watchCount() const { return m_list.watchCount(); }
    int readCount() const { return m_list.readCount(); }
    void announceChange()
    {
        if (m_list.isWatching())
            emit changed();
    }

private:
    FakeDeviceList<UsbDeviceEntry> m_list;
};

} // namespace Platform::Fake
