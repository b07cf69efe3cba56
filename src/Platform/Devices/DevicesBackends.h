#pragma once

namespace Platform {

class BluetoothAccessories;
class KeyboardBacklight;
class PowerChanges;
class PowerSupplies;
class UsbDevices;

// The machine's power supplies and the devices plugged into it or paired
// with it: the internal battery and the adapter, Bluetooth accessories, USB
// devices, the keyboard's light.
class DevicesBackends {
public:
    virtual ~DevicesBackends() = default;

    virtual PowerSupplies& powerSupplies() = 0;
    virtual PowerChanges& powerChanges() = 0;
    virtual BluetoothAccessories& bluetoothAccessories() = 0;
    virtual UsbDevices& usbDevices() = 0;
    virtual KeyboardBacklight& keyboardBacklight() = 0;
};

} // namespace Platform
