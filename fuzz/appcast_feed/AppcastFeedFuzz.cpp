#include "FuzzTarget.h"

#include "Features/AppUpdates/Appcast.h"

// A developer's update feed, fetched from wherever its app points.
TESSARY_FUZZ_TARGET(AppcastFeed)
{
    using Features::AppUpdates::Appcast;
    const auto items = Appcast::read(fuzzBytes(data, size));
    if (const auto latest = Appcast::latest(items, QStringLiteral("14.0"))) {
        if (!latest->version && !latest->shortVersion)
            __builtin_trap();
    }
    return 0;
}
