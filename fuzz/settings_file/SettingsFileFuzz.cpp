#include "FuzzTarget.h"

#include "Platform/Settings/SettingsFileCodec.h"

// The settings file is read back from disk, where anything may have been written.
TESSARY_FUZZ_TARGET(SettingsFile)
{
    using Platform::Linux::SettingsFileCodec;
    const auto values = SettingsFileCodec::decode(fuzzBytes(data, size));
    if (!values)
        return 0;
    // What decodes and may be written must decode again.
    const auto encoded = SettingsFileCodec::encode(*values);
    if (encoded && !SettingsFileCodec::decode(*encoded))
        __builtin_trap();
    return 0;
}
