#include "FuzzTarget.h"

#include "Platform/Hardware/SMCKeyData.h"

// Records come back from the controller's driver as they are.
TESSARY_FUZZ_TARGET(SMCKeyData)
{
    const auto record = Platform::SMCKeyData::decoded(fuzzBytes(data, size));
    if (!record)
        return 0;
    Platform::SMCKeyData::characters(record->key);
    Platform::SMCKeyData::characters(record->dataType);
    // A decoded record must encode back to a full record.
    if (record->encoded().size() != Platform::SMCKeyData::recordSize)
        __builtin_trap();
    return 0;
}
