#pragma once

#include "Platform/Network/Fake/FakeDnsServers.h"
#include "Platform/Network/Fake/FakeNetworkInterfaces.h"
#include "Platform/Network/Fake/FakeNetworkRoutes.h"
#include "Platform/Network/Fake/FakeWifiLink.h"
#include "Platform/Network/NetworkBackends.h"

namespace Platform::Fake {

class FakeNetworkBackends : public NetworkBackends {
public:
    FakeNetworkRoutes& routes() override { return m_routes; }
    FakeNetworkInterfaces& interfaces() override { return m_interfaces; }
    FakeDnsServers& dnsServers() override { return m_dnsServers; }
    FakeWifiLink& wifi() override { return m_wifi; }

private:
    FakeNetworkRoutes m_routes;
    FakeNetworkInterfaces m_interfaces;
    FakeDnsServers m_dnsServers;
    FakeWifiLink m_wifi;
};

} // namespace Platform::Fake
