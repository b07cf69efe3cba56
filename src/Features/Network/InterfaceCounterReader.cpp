#include "Features/Network/InterfaceCounterReader.h"

#include "Platform/Network/Interfaces/NetworkInterfaces.h"

namespace Features::Network {

std::optional<InterfaceCounters> InterfaceCounterReader::read(const QString& interface, Platform::NetworkInterfaces& interfaces)
{
    if (interface.isEmpty())
        return std::nullopt;
    return interfaces.counters(interface);
}

} // namespace Features::Network
