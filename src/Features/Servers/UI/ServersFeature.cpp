#include "Features/Servers/UI/ServersFeature.h"

#include "Base/Files/ApplicationSupport.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Features/Servers/ChosenTerminal.h"
#include "Features/Servers/TerminalChoice.h"
#include "Features/Servers/TerminalLauncher.h"
#include "Features/Servers/RecoveryWatch.h"
#include "Features/Servers/ServerService.h"
#include "Features/Servers/SshTunnelProcess.h"
#include "Features/Servers/TunnelService.h"
#include "Features/Servers/Sharing/PortShareService.h"
#include "Features/Servers/UI/PortShareConfirmation.h"
#include "Features/Servers/UI/SSHSection.h"
#include "Features/Servers/UI/ShareCommandSource.h"
#include "Features/Ports/ListeningPortCache.h"
#include "Features/Servers/UI/ServersPage.h"
#include "Platform/Desktop/AddressOpener.h"
#include "Shell/Panel/DeveloperHomeLines/DeveloperHomeLines.h"
#include "Features/Servers/ServersSettings.h"
#include "Features/Ports/ListeningPort.h"
#include "Features/Ports/PortReader.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/Session/SleepWatcher.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Network/NetworkBackends.h"
#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"
#include "Shell/Contributions.h"
#include "Shell/Services/ServiceDirectory.h"
#include "UI/FeatureContext.h"

#include <QDir>


namespace Features::Servers {

namespace {

Shell::HomeLines::TunnelStatus homeTunnelStatus(TunnelState::Kind kind)
{
    using S = Shell::HomeLines::TunnelStatus;
    switch (kind) {
    case TunnelState::Kind::stopped: return S::stopped;
    case TunnelState::Kind::connecting: return S::connecting;
    case TunnelState::Kind::up: return S::up;
    case TunnelState::Kind::retrying: return S::retrying;
    case TunnelState::Kind::failed: return S::failed;
    }
    return S::stopped;
}

Shell::PanelTileState sshTile(const ServerService& servers, const TunnelService& tunnels, const PortShareService& shares)
{
    QList<Shell::HomeLines::TunnelStatus> states;
    for (const Tunnel& tunnel : tunnels.tunnels())
        states.append(homeTunnelStatus(tunnels.state(tunnel.id).kind));
    QList<int> sharing;
    for (const PortShare& share : shares.active())
        sharing.append(share.port);
    const bool lit = !sharing.isEmpty() || Shell::HomeLines::sshTunnelsUp(states) > 0;
    return {Shell::HomeLines::ssh(int(servers.servers().size()), states, sharing), lit, std::nullopt};
}

} // namespace

ServersFeature::ServersFeature(Platform::Backends& platform, Core::Defaults& defaults, Ports::PortReader& ports,
                               Ports::ListeningPortCache& typedPorts)
    : m_clock(std::make_unique<Core::GatheringClock>())
    , m_terminal(std::make_unique<TerminalLauncher>(
          TerminalLauncher::system([&defaults] { return TerminalChoice::stored(defaults); }, platform.desktop().settings())))
    , m_chosenTerminal(std::make_unique<ChosenTerminal>(*m_terminal, defaults))
    , m_ports(ports)
    , m_typedPorts(typedPorts)
    , m_pasteboard(platform.clipboard().pasteboard())
    , m_opener(platform.desktop().addressOpener())
    , m_sleep(platform.desktop().sleepWatcher())
    , m_defaults(defaults)
{
    const QString directory = Base::ApplicationSupport::directory();
    const QString home = QDir::homePath();
    m_servers = std::make_unique<ServerService>(ServerService::Environment{
        .directory = directory,
        .home = home,
        .runInTerminal = [&terminal = *m_chosenTerminal](const QString& command) { return terminal.run(command); },
        .now = [] { return QDateTime::currentDateTimeUtc(); },
    });
    ServerService& servers = *m_servers;
    m_tunnels = std::make_unique<TunnelService>(TunnelService::Environment{
        .directory = directory,
        .home = home,
        .executable = platform.system().systemCommands().path(Platform::SystemCommand::ssh),
        .startProcess = SshTunnelProcess::start,
        .serverLookup = [&servers](const QUuid& id) { return servers.server(id); },
        .clock = m_clock.get(),
        .now = [] { return QDateTime::currentDateTimeUtc(); },
        .isListening = TunnelService::isListeningOnLoopbackPort,
        .endLeftover = TunnelService::endLeftoverProcess,
    });
    m_recovery = std::make_unique<RecoveryWatch>(*m_tunnels, platform.desktop().sleepWatcher(),
                                                 platform.network().routes());
    m_shares = std::make_unique<PortShareService>(PortShareService::Environment{
        .directory = directory,
        .executable = platform.system().systemCommands().path(Platform::SystemCommand::ssh),
        .relays = {},
        .startProcess = SshTunnelProcess::startReadingOutput,
        .clock = m_clock.get(),
        .now = [] { return QDateTime::currentDateTimeUtc(); },
        .endLeftover = TunnelService::endLeftoverProcess,
    });
    Platform::SleepWatcher& sleep = m_sleep;
    PortShareService& shares = *m_shares;
    // Shares end before the machine sleeps: watched only while one runs.
    QObject::connect(&sleep, &Platform::SleepWatcher::aboutToSleep, m_shares.get(), [&shares] { shares.endForSleep(); });
    QObject::connect(m_shares.get(), &PortShareService::watchingChanged, m_shares.get(),
                     [&sleep](bool watching) { sleep.setWatching(watching); });
}

ServersFeature::~ServersFeature() = default;

void ServersFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    TerminalLauncher& terminal = *m_terminal;
    ServerService& servers = *m_servers;
    TunnelService& tunnels = *m_tunnels;
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::sweepTerminalScripts,
                                                   [&terminal] { terminal.sweepLeftoverScripts(); }});
    context.services.provide<Shell::Terminal>(*m_chosenTerminal);
    contributions.add(Shell::Contributions::FileVerbs{
        Shell::FileVerbSlot::terminal,
        [&chosen = *m_chosenTerminal](const QStringList& paths) { return QList{chosen.openInVerb(paths)}; }});
    PortShareService& shares = *m_shares;
    m_confirmation = std::make_unique<PortShareConfirmation>(PortShareConfirmation::Environment{
        .service = shares,
        .defaults = m_defaults,
        .hud = context.hud,
        .pasteboard = m_pasteboard,
        .listening = [&ports = m_ports] { return ports.listening(); },
    });
    PortShareConfirmation& confirmation = *m_confirmation;
    // The environment's Dev Servers section shares its ports through it.
    context.services.provide<Shell::PortSharing>(confirmation);
    m_shareRows = std::make_unique<ShareCommandSource>(ShareCommandSource::Parts{
        .active = [&shares] { return shares.active(); },
        .refusal = [&shares](int port) { return shares.refusal(port); },
        .relayName = [&shares](ShareProvider provider) { return shares.relays().of(provider).displayName; },
        .listening = [&cache = m_typedPorts] { return cache.ports(); },
        .stop = [&shares](const QUuid& id) { shares.stop(id); },
        .confirm = [&confirmation](int port) { confirmation.begin(port); },
    });
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::typedSystemCommand, m_shareRows.get()});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::startTunnelsAndPortShares, [&tunnels, &shares,
                                                                                                  &confirmation,
                                                                                                  &ports = m_ports] {
        tunnels.startAutomatic();
        shares.sweepOrphans();
        shares.listeningPorts = [&ports] {
            QSet<int> listening;
            for (const Ports::ListeningPort& port : ports.listening())
                listening.insert(port.port);
            return listening;
        };
        shares.onEvent = [&confirmation](const ShareEvent& event) { confirmation.handle(event); };
    }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopPortShares, [&shares] { shares.stopAll(); }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopSnippetsAudioAndTunnels,
                                                     [&tunnels] { tunnels.stopAll(); }});
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::stopSharing,
        [&shares](const QVariant& representedObject) { shares.stop(QUuid::fromString(representedObject.toString())); },
        [&shares](Shell::StatusMenuState& state) {
            for (const PortShare& share : shares.active())
                state.portShares.append({share.id.toString(QUuid::WithoutBraces), share.port});
        },
    });
    contributions.add(Shell::Contributions::Settings{QStringLiteral("servers"), ServersSettings::declarations()});
    contributions.add(Shell::Contributions::Page{
        Shell::MainDestination::servers,
        [&servers, &tunnels] { return Shell::MainPage{new ServersPage(servers, tunnels), {}}; },
    });
    addSection(context);
}

void ServersFeature::addSection(UI::FeatureContext& context)
{
    ServerService& servers = *m_servers;
    TunnelService& tunnels = *m_tunnels;
    PortShareService& shares = *m_shares;
    Shell::Contributions::PanelSection section{
        .section = Core::PanelSection::ssh,
        .title = QStringLiteral("SSH"),
        .symbol = QStringLiteral("terminal"),
        .summary = QStringLiteral("Saved SSH servers to connect to, and tunnels to start and stop"),
        .keywords = {"servers", "tunnels", "remote", "hosts", "port forward", "developer"},
        .page = Shell::MainDestination::servers,
    };
    section.makeLeading = [this, &servers, &tunnels, &shares](
                              std::function<void(std::optional<Shell::MainDestination>)> openMainWindow) -> QWidget* {
        Platform::AddressOpener& opener = m_opener;
        return new SSHSection(servers, tunnels, shares,
                              SSHSection::Ways{
                                  .shares = {
                                      .share = [this](int port) { m_confirmation->begin(port); },
                                      .copy = [this](const QString& text) { m_pasteboard.writeText(text); },
                                      .open = [&opener](const QUrl& address) { opener.open(address.toString()); },
                                      .now = [] { return QDateTime::currentDateTimeUtc(); },
                                  },
                                  .manage = [openMainWindow] {
                                      if (openMainWindow)
                                          openMainWindow(Shell::MainDestination::servers);
                                  },
                              });
    };
    section.tile = [&servers, &tunnels, &shares] { return sshTile(servers, tunnels, shares); };
    section.watchTile = [&servers, &tunnels, &shares](QObject* watcher, std::function<void()> changed) {
        QObject::connect(&servers, &ServerService::serversChanged, watcher, changed);
        QObject::connect(&tunnels, &TunnelService::statesChanged, watcher, changed);
        QObject::connect(&tunnels, &TunnelService::tunnelsChanged, watcher, changed);
        QObject::connect(&shares, &PortShareService::sharesChanged, watcher, changed);
    };
    context.contributions.add(std::move(section));
}

} // namespace Features::Servers
