#include "FuzzTarget.h"

#include "Features/Uninstaller/DesktopEntryKeys.h"

// Desktop entries in the person's folders and inside AppImages.
TESSARY_FUZZ_TARGET(DesktopEntryKeys)
{
    Features::Uninstaller::DesktopEntryKeys::parse(fuzzBytes(data, size));
    return 0;
}
