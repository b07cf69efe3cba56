#include "FuzzTarget.h"

#include "Platform/Applications/PackageOwners.h"

// dpkg-query -S prints package and file names any package may choose.
TESSARY_FUZZ_TARGET(DpkgSearch)
{
    Platform::PackageOwners::parseSearch(QString::fromUtf8(fuzzBytes(data, size)));
    return 0;
}
