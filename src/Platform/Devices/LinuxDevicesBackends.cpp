#include "Platform/Devices/LinuxDevicesBackends.h"

#include "Platform/Devices/BlueZAccessories.h"
#include "Platform/Devices/SysfsPowerSupplies.h"
#include "Platform/Devices/SysfsUsbDevices.h"
#include "Platform/Devices/UPowerKeyboardBacklight.h"
#include "Platform/Devices/UPowerPowerChanges.h"

namespace Platform::Linux {

LinuxDevicesBackends::LinuxDevicesBackends() = default;

LinuxDevicesBackends::~LinuxDevicesBackends() = default;

PowerSupplies& LinuxDevicesBackends::powerSupplies()
{
    return m_powerSupplies.get();
}

PowerChanges& LinuxDevicesBackends::powerChanges()
{
    return m_powerChanges.get();
}

BluetoothAccessories& LinuxDevicesBackends::bluetoothAccessories()
{
    return m_bluetooth.get();
}

UsbDevices& LinuxDevicesBackends::usbDevices()
{
    return m_usb.get();
}

KeyboardBacklight& LinuxDevicesBackends::keyboardBacklight()
{
    return m_keyboardLight.get();
}

} // namespace Platform::Linux
