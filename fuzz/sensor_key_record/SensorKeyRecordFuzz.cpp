#include "FuzzTarget.h"

#include "Platform/Hardware/SensorKeyRecord.h"

// Records come back from the controller's driver as they are.
TESSARY_FUZZ_TARGET(SensorKeyRecord)
{
    const auto record = Platform::SensorKeyRecord::decoded(fuzzBytes(data, size));
    if (!record)
        return 0;
    Platform::SensorKeyRecord::characters(record->key);
    Platform::SensorKeyRecord::characters(record->dataType);
    // A decoded record must encode back to a full record.
    if (record->encoded().size() != Platform::SensorKeyRecord::recordSize)
        __builtin_trap();
    return 0;
}
