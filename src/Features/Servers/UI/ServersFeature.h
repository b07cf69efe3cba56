#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class Defaults;
class GatheringClock;
}

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Ports {
class ListeningPortCache;
class PortReader;
}

namespace Platform {
class AddressOpener;
class Pasteboard;
class SleepWatcher;
}

namespace Features::Servers {

class ChosenTerminal;
class TerminalLauncher;

class PortShareConfirmation;
class PortShareService;
class RecoveryWatch;
class ShareCommandSource;
class ServerService;
class TunnelService;

// SSH servers, tunnels and port shares: owns the server list, the tunnels,
// the shares and the terminal launcher the connections open through.
// Brings the shell the "servers" page, the sweep of leftover connect
// scripts and share processes and the start of the tunnels at launch, their
// stop at quit, and the status menu's line to stop each share.
class ServersFeature : public Shell::FeatureModule {
public:
    // `typedPorts`: the reading the typed port rows keep for two seconds.
    ServersFeature(Platform::Backends& platform, Core::Defaults& defaults, Ports::PortReader& ports,
                   Ports::ListeningPortCache& typedPorts);
    ~ServersFeature() override;

    void install(UI::FeatureContext& context);

    ServerService& servers() { return *m_servers; }
    TunnelService& tunnels() { return *m_tunnels; }
    PortShareService& shares() { return *m_shares; }

private:
    void addSection(UI::FeatureContext& context);

    std::unique_ptr<Core::GatheringClock> m_clock;
    std::unique_ptr<TerminalLauncher> m_terminal;
    // The launcher as the other features ask for the terminal.
    std::unique_ptr<ChosenTerminal> m_chosenTerminal;
    std::unique_ptr<ServerService> m_servers;
    std::unique_ptr<TunnelService> m_tunnels;
    std::unique_ptr<RecoveryWatch> m_recovery;
    Ports::PortReader& m_ports;
    Ports::ListeningPortCache& m_typedPorts;
    Platform::Pasteboard& m_pasteboard;
    Platform::AddressOpener& m_opener;
    Platform::SleepWatcher& m_sleep;
    Core::Defaults& m_defaults;
    std::unique_ptr<PortShareService> m_shares;
    std::unique_ptr<PortShareConfirmation> m_confirmation;
    std::unique_ptr<ShareCommandSource> m_shareRows;
};

} // namespace Features::Servers
