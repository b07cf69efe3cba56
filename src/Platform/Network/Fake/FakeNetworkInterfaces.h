#pragma once

#include "Platform/Network/Interfaces/NetworkInterfaces.h"

#include <QHash>

namespace Platform::Fake {

// Interfaces a test describes by name; an unnamed one is unknown.
class FakeNetworkInterfaces : public NetworkInterfaces {
public:
    struct Interface {
        std::optional<InterfaceCounters> counters;
        std::optional<QString> systemType;
        std::optional<QString> ipv4Address;
    };

    QHash<QString, Interface> byName;
    int counterReads = 0;

    std::optional<InterfaceCounters> counters(const QString& name) override
    {
        ++counterReads;
        return byName.value(name).counters;
    }
    std::optional<QString> systemType(const QString& name) override { return byName.value(name).systemType; }
    std::optional<QString> firstIPv4Address(const QString& name) override { return byName.value(name).ipv4Address; }
};

} // namespace Platform::Fake
