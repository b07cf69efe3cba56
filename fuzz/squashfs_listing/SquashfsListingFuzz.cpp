#include "FuzzTarget.h"

#include "Features/Uninstaller/SquashfsListing.h"

// unsquashfs's listing of an AppImage's image, whose names the image's maker chose.
TESSARY_FUZZ_TARGET(SquashfsListing)
{
    using Features::Uninstaller::SquashfsListing;
    const QList<SquashfsListing::Item> items = SquashfsListing::parse(QString::fromUtf8(fuzzBytes(data, size)));
    if (const auto entry = SquashfsListing::topLevelEntry(items)) {
        const auto readable = SquashfsListing::readablePath(*entry);
        if (readable && readable->startsWith(QLatin1String("..")))
            __builtin_trap();
    }
    return 0;
}
