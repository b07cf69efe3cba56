#pragma once

#include "Platform/Devices/DevicesBackends.h"
#include "Platform/Devices/Fake/FakeBluetoothAccessories.h"
#include "Platform/Devices/Fake/FakeKeyboardBacklight.h"
#include "Platform/Devices/Fake/FakePowerChanges.h"
#include "Platform/Devices/Fake/FakePowerSupplies.h"
#include "Platform/Devices/Fake/FakeUsbDevices.h"

namespace Platform::Fake {

// The fakes of the domain, handed out as their fake types so tests can set
// what they report.
class FakeDevicesBackends : public DevicesBackends {
public:
    FakePowerSupplies& powerSupplies() override { return m_powerSupplies; }
    FakePowerChanges& powerChanges() override { return m_powerChanges; }
    FakeBluetoothAccessories& bluetoothAccessories() override { return m_bluetooth; }
    FakeUsbDevices& usbDevices() override { return m_usb; }
    FakeKeyboardBacklight& keyboardBacklight() override { return m_keyboardLight; }

private:
    FakePowerSupplies m_powerSupplies;
    FakePowerChanges m_powerChanges;
    FakeBluetoothAccessories m_bluetooth;
    FakeUsbDevices m_usb;
    FakeKeyboardBacklight m_keyboardLight;
};

} // namespace Platform::Fake
