#include "FuzzTarget.h"

#include "Platform/Search/RecentlyUsedFile.h"

// recently-used.xbel is written by every application the person runs.
TESSARY_FUZZ_TARGET(RecentlyUsed)
{
    const auto uses = Platform::Linux::RecentlyUsedFile::parse(fuzzBytes(data, size));
    for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
        if (it.key().isEmpty() || !it.value().isValid())
            __builtin_trap();
    }
    return 0;
}
