#include "FuzzTarget.h"

#include "Platform/Desktop/ToolPlasmaColourScheme.h"

// The person's kdeglobals, read for the colour scheme in use.
TESSARY_FUZZ_TARGET(PlasmaColourScheme)
{
    const QString scheme = Platform::Linux::ToolPlasmaColourScheme::schemeIn(fuzzBytes(data, size));
    if (scheme.isEmpty() || scheme != scheme.trimmed())
        __builtin_trap();
    return 0;
}
