#include "FuzzTarget.h"

#include "Features/Uninstaller/PackageListings.h"

// flatpak's list of installed apps and their versions.
TESSARY_FUZZ_TARGET(FlatpakVersions)
{
    Features::Uninstaller::PackageListings::parseFlatpak(fuzzBytes(data, size));
    return 0;
}
