#include "FuzzTarget.h"

#include "Features/AppUpdates/ZsyncHeader.h"

// The head of a .zsync file an AppImage's update information names.
TESSARY_FUZZ_TARGET(ZsyncHeader)
{
    using Features::AppUpdates::ZsyncHeader;
    if (const auto header = ZsyncHeader::parse(fuzzBytes(data, size))) {
        if (header->sha1.size() != 40)
            __builtin_trap();
        (void)ZsyncHeader::versionIn(header->filename);
    }
    return 0;
}
