#include "FuzzTarget.h"

#include "Platform/Input/Keyboard/XkbRulesNames.h"

// The root window's layout names are written by whatever client set them.
TESSARY_FUZZ_TARGET(XkbRulesNames)
{
    const QStringList layouts = Platform::Linux::XkbRulesNames::layouts(fuzzBytes(data, size));
    if (layouts.size() > 4)
        __builtin_trap();
    for (const QString& layout : layouts)
        if (layout.isEmpty())
            __builtin_trap();
    return 0;
}
