#include "FuzzTarget.h"

#include "Platform/Input/HotKeys/KdeShortcutsFile.h"

// kglobalshortcutsrc is written by the desktop and by whatever else edits it.
TESSARY_FUZZ_TARGET(KdeShortcuts)
{
    Platform::KdeShortcutsFile::accelerators(fuzzBytes(data, size));
    return 0;
}
