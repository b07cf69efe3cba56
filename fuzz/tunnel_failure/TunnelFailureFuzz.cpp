#include "FuzzTarget.h"

#include "Features/Servers/OutputTail.h"
#include "Features/Servers/TunnelFailure.h"

// What ssh wrote on standard error, through the tail that keeps it.
TESSARY_FUZZ_TARGET(TunnelFailure)
{
    using namespace Features::Servers;
    OutputTail tail;
    tail.append(fuzzBytes(data, size));
    TunnelFailure::classify(tail.text()).tunnelText();
    return 0;
}
