#include "FuzzTarget.h"

#include "Features/Uninstaller/PackageListings.h"

// dpkg-query's answer about the packages that installed the person's apps.
TESSARY_FUZZ_TARGET(DpkgPackages)
{
    Features::Uninstaller::PackageListings::parseDpkg(fuzzBytes(data, size));
    return 0;
}
