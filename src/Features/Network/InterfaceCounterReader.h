#pragma once

#include "Platform/Network/Interfaces/InterfaceCounters.h"

#include <QString>

#include <optional>

namespace Platform {
class NetworkInterfaces;
}

namespace Features::Network {

using InterfaceCounters = Platform::InterfaceCounters;

// The byte counters of one interface.
class InterfaceCounterReader {
public:
    // None for an empty name, an unknown interface or unreadable counters.
    static std::optional<InterfaceCounters> read(const QString& interface, Platform::NetworkInterfaces& interfaces);
};

} // namespace Features::Network
