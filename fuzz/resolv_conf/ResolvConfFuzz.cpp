#include "FuzzTarget.h"

#include "Platform/Network/Interfaces/ResolverConfiguration.h"

// resolv.conf is written by DHCP clients and VPN scripts from what a network hands out.
TESSARY_FUZZ_TARGET(ResolvConf)
{
    Platform::ResolverConfiguration::isOnlyLocalStub(Platform::ResolverConfiguration::nameservers(fuzzBytes(data, size)));
    return 0;
}
