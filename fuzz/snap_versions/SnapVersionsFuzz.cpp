#include "FuzzTarget.h"

#include "Features/Uninstaller/PackageListings.h"

// snap's table of installed snaps.
TESSARY_FUZZ_TARGET(SnapVersions)
{
    Features::Uninstaller::PackageListings::parseSnap(fuzzBytes(data, size));
    return 0;
}
