#include "Features/Servers/UI/ServersFeature.h"

#include "Base/Files/ApplicationSupport.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Features/Palette/TerminalChoice.h"
#include "Features/Palette/TerminalLauncher.h"
#include "Features/Servers/RecoveryWatch.h"
#include "Features/Servers/ServerService.h"
#include "Features/Servers/SshTunnelProcess.h"
#include "Features/Servers/TunnelService.h"
#include "Features/Servers/UI/ServersPage.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Network/NetworkBackends.h"
#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"
#include "Shell/Contributions.h"
#include "UI/FeatureContext.h"

#include <QDir>


namespace Features::Servers {

ServersFeature::ServersFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_clock(std::make_unique<Core::GatheringClock>())
    , m_terminal(std::make_unique<Palette::TerminalLauncher>(
          Palette::TerminalLauncher::system([&defaults] { return Palette::TerminalChoice::stored(defaults); })))
{
    const QString directory = Base::ApplicationSupport::directory();
    const QString home = QDir::homePath();
    Palette::TerminalLauncher& terminal = *m_terminal;
    m_servers = std::make_unique<ServerService>(ServerService::Environment{
        .directory = directory,
        .home = home,
        .runInTerminal = [&terminal](const QString& command) -> std::optional<QString> {
            if (const auto failure = terminal.run(command))
                return Palette::TerminalLauncher::failureName(*failure);
            return std::nullopt;
        },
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
}

ServersFeature::~ServersFeature() = default;

void ServersFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    Palette::TerminalLauncher& terminal = *m_terminal;
    ServerService& servers = *m_servers;
    TunnelService& tunnels = *m_tunnels;
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::sweepTerminalScripts,
                                                   [&terminal] { terminal.sweepLeftoverScripts(); }});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::startTunnelsAndPortShares,
                                                   [&tunnels] { tunnels.startAutomatic(); }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopSnippetsAudioAndTunnels,
                                                     [&tunnels] { tunnels.stopAll(); }});
    contributions.add(Shell::Contributions::Page{
        Shell::MainDestination::servers,
        [&servers, &tunnels] { return Shell::MainPage{new ServersPage(servers, tunnels), {}}; },
    });
}

} // namespace Features::Servers
