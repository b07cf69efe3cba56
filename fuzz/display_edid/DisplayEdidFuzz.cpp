#include "FuzzTarget.h"

#include "Platform/Displays/DisplayEdid.h"

// A display's EDID comes from the display itself, through the X server.
TESSARY_FUZZ_TARGET(DisplayEdid)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const std::optional<Platform::DisplayEdid> edid = Platform::DisplayEdid::parse(bytes);
    if (!edid)
        return 0;
    if (edid->name.size() > 13 || (!edid->vendorLetters.isEmpty() && edid->vendorLetters.size() != 3))
        __builtin_trap();
    if (edid->key(QStringLiteral("DP-1")).isEmpty())
        __builtin_trap();
    return 0;
}
