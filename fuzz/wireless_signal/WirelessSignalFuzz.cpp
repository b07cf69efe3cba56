#include "FuzzTarget.h"

#include "Platform/Network/Connections/WirelessSignal.h"

// Drivers fill the kernel's wireless table; its figures are read as text.
TESSARY_FUZZ_TARGET(WirelessSignal)
{
    Platform::WirelessSignal::parse(fuzzBytes(data, size), QStringLiteral("wlan0"));
    return 0;
}
