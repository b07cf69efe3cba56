#include "FuzzTarget.h"

#include "Platform/Settings/PropertyListCodec.h"

// The settings file is read back from disk, where anything may have been written.
TESSARY_FUZZ_TARGET(PropertyList)
{
    const auto values = Platform::Linux::PropertyListCodec::decode(fuzzBytes(data, size));
    // What decodes must encode and decode again.
    if (values && !Platform::Linux::PropertyListCodec::decode(Platform::Linux::PropertyListCodec::encode(*values)))
        __builtin_trap();
    return 0;
}
