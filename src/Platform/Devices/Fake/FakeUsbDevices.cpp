#include "Platform/Devices/Fake/FakeUsbDevices.h"

// The signals are made by moc beside this file.
