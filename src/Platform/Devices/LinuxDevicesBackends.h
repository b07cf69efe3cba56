#pragma once

#include "Platform/Devices/DevicesBackends.h"
#include "Platform/LazyBackend.h"

namespace Platform::Linux {

class BlueZAccessories;
class SysfsPowerSupplies;
class SysfsUsbDevices;
class UPowerKeyboardBacklight;
class UPowerPowerChanges;

// Power supplies and USB devices from sysfs, Bluetooth accessories from
// BlueZ; each made on first use.
class LinuxDevicesBackends : public DevicesBackends {
public:
    LinuxDevicesBackends();
    ~LinuxDevicesBackends() override;

    PowerSupplies& powerSupplies() override;
    PowerChanges& powerChanges() override;
    BluetoothAccessories& bluetoothAccessories() override;
    UsbDevices& usbDevices() override;
    KeyboardBacklight& keyboardBacklight() override;

private:
    LazyBackend<SysfsPowerSupplies> m_powerSupplies;
    LazyBackend<UPowerPowerChanges> m_powerChanges;
    LazyBackend<BlueZAccessories> m_bluetooth;
    LazyBackend<SysfsUsbDevices> m_usb;
    LazyBackend<UPowerKeyboardBacklight> m_keyboardLight;
};

} // namespace Platform::Linux
