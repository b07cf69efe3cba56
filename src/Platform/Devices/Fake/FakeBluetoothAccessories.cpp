#include "Platform/Devices/Fake/FakeBluetoothAccessories.h"

// The signals are made by moc beside this file.
