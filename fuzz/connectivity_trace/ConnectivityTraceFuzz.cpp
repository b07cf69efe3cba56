#include "FuzzTarget.h"

#include "Features/Network/NetworkProbe.h"

// The trace page comes from a server on the internet (or one the person names).
TESSARY_FUZZ_TARGET(ConnectivityTrace)
{
    Features::Network::NetworkProbe::addressFromTrace(fuzzBytes(data, size));
    return 0;
}
