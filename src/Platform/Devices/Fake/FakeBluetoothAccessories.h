#pragma once

#include "Platform/Devices/BluetoothAccessories.h"
#include "Platform/Devices/Fake/FakeDeviceList.h"

namespace Platform::Fake {

// Connected accessories a test sets; `announceChange` plays an accessory
// coming or going.
class FakeBluetoothAccessories : public BluetoothAccessories {
    Q_OBJECT
public:
    QList<QVariantMap> connected() const override { return m_list.read(); }
    bool watch() override { return m_list.watch(); }
    void unwatch() override { m_list.unwatch(); }

    void setConnected(const QList<QVariantMap>& accessories) { m_list.set(accessories); }
    void setCanWatch(bool canWatch) { m_list.setCanWatch(canWatch); }
    bool isWatching() const { return m_list.isWatching(); }
    int readCount() const { return m_list.readCount(); }
    void announceChange()
    {
        if (m_list.isWatching())
            emit changed();
    }

private:
    FakeDeviceList<QVariantMap> m_list;
};

} // namespace Platform::Fake
