#include "FuzzTarget.h"

#include "Core/Settings/JsonRecords.h"
#include "Features/Windows/WindowLayout.h"

// Saved window layouts are read back from the settings file, where anything
// may have been written; what decodes must come back unchanged from its
// stored form.
TESSARY_FUZZ_TARGET(WindowLayouts)
{
    using Features::Windows::WindowLayout;
    const auto layouts = Core::JsonRecords::decodeList<WindowLayout>(fuzzBytes(data, size));
    if (!layouts)
        return 0;
    const auto again = Core::JsonRecords::decodeList<WindowLayout>(Core::JsonRecords::encodeList(*layouts));
    if (!again || *again != *layouts)
        __builtin_trap();
    return 0;
}
