#include "FuzzTarget.h"

#include "Features/Bluetooth/BluetoothLevelMemory.h"

// bluetooth-levels.json: the application's own file, but anything may replace it.
TESSARY_FUZZ_TARGET(BluetoothLevels)
{
    (void)Features::Bluetooth::BluetoothLevelMemory::decode(fuzzBytes(data, size));
    return 0;
}
