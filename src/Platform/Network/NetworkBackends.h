#pragma once

namespace Platform {

class DnsServers;
class NetworkInterfaces;
class NetworkRoutes;
class WifiLink;

// The machine's network: routes, interfaces, name servers and the Wi-Fi link.
class NetworkBackends {
public:
    virtual ~NetworkBackends() = default;

    virtual NetworkRoutes& routes() = 0;
    virtual NetworkInterfaces& interfaces() = 0;
    virtual DnsServers& dnsServers() = 0;
    virtual WifiLink& wifi() = 0;
};

} // namespace Platform
