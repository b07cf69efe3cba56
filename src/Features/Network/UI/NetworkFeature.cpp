#include "Features/Network/UI/NetworkFeature.h"

#include "Base/Text/ByteFormatting.h"
#include "Core/Settings/Defaults.h"
#include "Features/Network/AddressAnswerSource.h"
#include "Features/Network/NetworkDetailsReader.h"
#include "Features/Network/NetworkHomeTile.h"
#include "Features/Network/NetworkProbe.h"
#include "Features/Network/NetworkMonitor.h"
#include "Features/Network/NetworkPaletteRows.h"
#include "Features/Network/NetworkServices.h"
#include "Features/Network/NetworkSettings.h"
#include "Features/Network/SpeedTest.h"
#include "Features/Network/UI/NetworkSection.h"
#include "Features/Network/UI/SpeedTestView.h"
#include "Features/Network/VPNService.h"
#include "Features/Network/VPNStep.h"
#include "Features/Network/WiFiNameAuthorization.h"
#include "Core/Settings/SettingsRules.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "UI/Overlays/HUD.h"

#include <QNetworkAccessManager>
#include "Shell/Contributions.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Services/WifiNamePermission.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "UI/FeatureContext.h"

namespace Features::Network {

namespace {

Shell::StatusMenuState::VpnStatus menuVpnStatus(VPNConnection::Status status)
{
    using Menu = Shell::StatusMenuState::VpnStatus;
    switch (status) {
    case VPNConnection::Status::disconnected: return Menu::disconnected;
    case VPNConnection::Status::connecting: return Menu::connecting;
    case VPNConnection::Status::connected: return Menu::connected;
    case VPNConnection::Status::disconnecting: return Menu::disconnecting;
    case VPNConnection::Status::unavailable: break;
    }
    return Menu::unavailable;
}

void fillNetworkMenuState(NetworkServices& services, Shell::StatusMenuState& state)
{
    for (const VPNConnection& connection : services.vpn().connections())
        state.vpnConnections.append({connection.serviceID, connection.name, menuVpnStatus(connection.status)});
    const NetworkMonitor& monitor = services.monitor();
    if (!monitor.isRunning())
        return;
    Shell::StatusMenuState::Network network;
    network.download = Base::ByteFormatting::rate(monitor.downloadBytesPerSecond());
    network.upload = Base::ByteFormatting::rate(monitor.uploadBytesPerSecond());
    const NetworkDetails& details = monitor.details();
    if (details.wifi)
        network.rssi = details.wifi->rssi;
    network.interfaceName = details.interface.value_or(QString());
    network.localAddress = details.localIP.value_or(QString());
    network.router = details.gateway.value_or(QString());
    if (monitor.probeResult() && monitor.probeResult()->latency)
        network.latencyMilliseconds = *monitor.probeResult()->latency * 1000;
    state.network = network;
}

} // namespace

NetworkFeature::NetworkFeature(Platform::Backends& platform, Core::SharedTick& tick, Core::Defaults& defaults)
    : m_network(platform.network())
    , m_pasteboard(platform.clipboard().pasteboard())
    , m_services(std::make_unique<NetworkServices>(tick, defaults.rules(), platform.network()))
{
}

NetworkFeature::~NetworkFeature() = default;

void NetworkFeature::addAddressRows(UI::FeatureContext& context)
{
    m_addressRows = std::make_unique<AddressAnswerSource>(AddressAnswerSource::Parts{
        .details = [&network = m_network] { return NetworkDetailsReader::current(network, false); },
        .probeAddress = [&rules = context.defaults.rules()] { return rules.read(NetworkSettings::probeAddress); },
        .lookUpPublicIP =
            [this, &rules = context.defaults.rules()](AddressAnswerSource::Found found) {
                if (!m_http)
                    m_http = std::make_unique<QNetworkAccessManager>();
                const NetworkProbe::Endpoints endpoints =
                    NetworkProbe::endpointsFor(rules.read(NetworkSettings::probeAddress));
                NetworkProbe::publicIP(*m_http, endpoints.traceUrl, m_http.get(), std::move(found));
            },
        .copy = [&pasteboard = m_pasteboard](const QString& text) { pasteboard.writeText(text); },
        .overlay = [&hud = context.hud](const QString& text, const QString& symbol) {
            hud.show(text, symbol, UI::HUD::primaryTint());
        },
        .failure = [&hud = context.hud](const QString& text) {
            hud.show(text, QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
        },
    });
    context.contributions.add(
        Shell::Contributions::PaletteRows{Shell::PaletteSlot::typedAddressPortShareOrUninstall, m_addressRows.get()});
}

void NetworkFeature::install(UI::FeatureContext& context)
{
    addAddressRows(context);
    addAutomationSteps(context.contributions);
    context.services.provide<Shell::WifiNamePermission>(m_services->wifiNameAuthorization());
    Shell::Contributions& contributions = context.contributions;
    NetworkServices& services = *m_services;
    NetworkMonitor& monitor = services.monitor();
    VPNService& vpn = services.vpn();
    contributions.add(Shell::Contributions::Settings{QStringLiteral("network"), NetworkSettings::declarations()});
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::networkMonitor,
        Shell::FeatureLauncher::Control{
            [&monitor] { return monitor.isRunning(); },
            [&monitor, &settings = context.defaults.rules()] { monitor.start(settings.read(NetworkSettings::pollInterval)); },
            [&monitor] { monitor.stop(); },
            {},
        },
    });
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::vpn,
        Shell::FeatureLauncher::Control{
            [&vpn] { return vpn.isRunning(); },
            [&vpn] { vpn.start(3); },
            [&vpn] { vpn.stop(); },
            {},
        },
    });
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopNetworkAndBatteryReaders, [&monitor, &vpn] {
                                                         vpn.stop();
                                                         monitor.stop();
                                                     }});
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::toggleVPN,
        [&vpn](const QVariant& representedObject) {
            const QString serviceID = representedObject.toString();
            for (const VPNConnection& connection : vpn.connections()) {
                if (connection.serviceID != serviceID)
                    continue;
                if (connection.status == VPNConnection::Status::connected)
                    vpn.disconnect(connection);
                else
                    vpn.connect(connection);
            }
        },
        [&services](Shell::StatusMenuState& state) { fillNetworkMenuState(services, state); },
    });
    Shell::Contributions::PanelSection section{
        .section = Core::PanelSection::network,
        .title = QStringLiteral("Network"),
        .symbol = QStringLiteral("globe"),
        .summary = QStringLiteral("Throughput, the connection's details, Speed Test and VPNs"),
        .keywords = {"wifi", "wi-fi", "wireless", "internet", "ip", "router", "dns", "ethernet", "hotspot"},
        .page = Shell::MainDestination::speedTest,
    };
    section.makeLeading = [&services](std::function<void(std::optional<Shell::MainDestination>)> openMainWindow) -> QWidget* {
        return new NetworkSection(services.monitor(), services.vpn(), services.wifiNameAuthorization(),
                                  [openMainWindow = std::move(openMainWindow)] {
                                      if (openMainWindow)
                                          openMainWindow(Shell::MainDestination::speedTest);
                                  });
    };
    section.tile = [&monitor] {
        return NetworkHomeTile::state(monitor.isRunning(), monitor.downloadBytesPerSecond(), monitor.uploadBytesPerSecond());
    };
    section.watchTile = [&monitor](QObject* context, std::function<void()> changed) {
        QObject::connect(&monitor, &NetworkMonitor::readingsChanged, context, changed);
        QObject::connect(&monitor, &NetworkMonitor::runningChanged, context, changed);
    };
    // The list is read again each time the panel opens with this section.
    section.refreshOnShow = [&vpn] { vpn.refresh(); };
    section.retiredSwitch = NetworkSettings::monitorEnabled;
    contributions.add(section);
    SpeedTest& speedTest = services.speedTest();
    contributions.add(Shell::Contributions::Page{
        Shell::MainDestination::speedTest,
        [&speedTest] { return Shell::MainPage{new SpeedTestView(speedTest), {}}; },
        {},
        {},
        false,
        [&speedTest] { speedTest.cancel(); },
    });
    m_paletteRows = NetworkPaletteRows::source(vpn, [openMainWindow = context.openMainWindow] {
        openMainWindow(Shell::MainDestination::speedTest);
    });
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::network, m_paletteRows.get()});
}

// A rule connects or disconnects a VPN by its id; the editor lists them as
// last read and takes the fresh list when it comes.
void NetworkFeature::addAutomationSteps(Shell::Contributions& contributions)
{
    VPNService& vpn = m_services->vpn();
    const auto refresh = [&vpn](QObject* context, std::function<void()> arrived) {
        QObject::connect(&vpn, &VPNService::connectionsChanged, context, std::move(arrived));
        vpn.refresh();
    };
    for (const bool connect : {true, false})
        contributions.add(Shell::Contributions::AutomationStep{
            connect ? Shell::AutomationStepKind::connectVPN : Shell::AutomationStepKind::disconnectVPN,
            [&vpn, connect](const Shell::AutomationStepInput& step) { return VPNStep::perform(vpn, step, connect); },
            [&vpn] { return VPNStep::choices(vpn); },
            refresh,
        });
}

} // namespace Features::Network
