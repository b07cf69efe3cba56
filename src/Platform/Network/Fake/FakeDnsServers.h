#pragma once

#include "Platform/Network/Interfaces/DnsServers.h"

namespace Platform::Fake {

class FakeDnsServers : public DnsServers {
public:
    QStringList list;

    QStringList servers() override { return list; }
};

} // namespace Platform::Fake
