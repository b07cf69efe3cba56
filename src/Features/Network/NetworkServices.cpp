#include "Features/Network/NetworkServices.h"

#include "Features/Network/NetworkMonitor.h"
#include "Features/Network/NetworkSettings.h"
#include "Features/Network/SpeedTest.h"
#include "Features/Network/VPNService.h"
#include "Features/Network/WiFiNameAuthorization.h"
#include "Platform/Network/NetworkBackends.h"

#include <QElapsedTimer>

namespace Features::Network {

namespace {

double networkMonotonicSeconds()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return double(clock.nsecsElapsed()) / 1e9;
}

} // namespace

NetworkServices::NetworkServices(Core::SharedTick& tick, const Core::SettingsRules& settings,
                                 Platform::NetworkBackends& network)
{
    m_monitor = std::make_unique<NetworkMonitor>(
        tick, network, NetworkMonitor::Clocks{&networkMonotonicSeconds, [] { return QDateTime::currentDateTime(); }},
        [this] { return m_authorization && m_authorization->state() == WiFiNameAuthorization::State::allowed; },
        [&settings] { return NetworkProbe::endpointsFor(settings.read(NetworkSettings::probeAddress)); });
    m_vpn = std::make_unique<VPNService>(tick, network.vpn(), &networkMonotonicSeconds);
    m_authorization = std::make_unique<WiFiNameAuthorization>(network.wifiNameAccess(), [this] { m_monitor->refreshDetails(); });
    m_speedTest = std::make_unique<SpeedTest>([&settings] { return settings.read(NetworkSettings::speedTestOrigin); });
}

NetworkServices::~NetworkServices() = default;

} // namespace Features::Network
