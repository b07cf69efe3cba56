#include "FuzzTarget.h"

#include "Core/Applications/DesktopEntryKeys.h"

// Desktop entries in the person's folders and inside AppImages.
TESSARY_FUZZ_TARGET(DesktopEntryKeys)
{
    Core::DesktopEntryKeys::parse(fuzzBytes(data, size));
    return 0;
}
