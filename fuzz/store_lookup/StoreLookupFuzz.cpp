#include "FuzzTarget.h"

#include "Features/AppUpdates/AppStoreLookup.h"

// The store's lookup reply.
TESSARY_FUZZ_TARGET(StoreLookup)
{
    (void)Features::AppUpdates::AppStoreLookup::parse(fuzzBytes(data, size));
    return 0;
}
