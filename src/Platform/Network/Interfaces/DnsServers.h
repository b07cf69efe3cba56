#pragma once

#include <QStringList>

namespace Platform {

// The system's DNS server addresses, in the system's order.
class DnsServers {
public:
    virtual ~DnsServers() = default;

    // Empty when none are known.
    virtual QStringList servers() = 0;
};

} // namespace Platform
