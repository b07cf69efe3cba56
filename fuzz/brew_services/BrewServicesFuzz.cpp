#include "FuzzTarget.h"

#include "Features/Environment/BrewServicesReader.h"

// brew prints its list of services as JSON of its own making.
TESSARY_FUZZ_TARGET(BrewServices)
{
    for (const auto& service : Features::Environment::BrewServicesReader::parse(fuzzBytes(data, size))) {
        if (service.name.isEmpty())
            __builtin_trap();
    }
    return 0;
}
