#include "FuzzTarget.h"

#include "Platform/Settings/PropertyListCodec.h"

// The settings file is read back from disk, where anything may have been written.
TESSARY_FUZZ_TARGET(PropertyList)
{
    using Platform::Linux::PropertyListCodec;
    const auto values = PropertyListCodec::decode(fuzzBytes(data, size));
    if (!values)
        return 0;
    // What decodes and may be written must decode again.
    const auto encoded = PropertyListCodec::encode(*values);
    if (encoded && !PropertyListCodec::decode(*encoded))
        __builtin_trap();
    return 0;
}
