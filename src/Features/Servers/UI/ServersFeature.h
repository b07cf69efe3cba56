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

namespace Features::Palette {
class TerminalLauncher;
}

namespace Features::Servers {

class RecoveryWatch;
class ServerService;
class TunnelService;

// SSH servers and tunnels: owns the server list, the tunnels and the
// terminal launcher the connections open through. Brings the shell the
// "servers" page, the sweep of leftover connect scripts and the start of
// the tunnels at launch, and their stop at quit.
class ServersFeature : public Shell::FeatureModule {
public:
    ServersFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~ServersFeature() override;

    void install(UI::FeatureContext& context);

    ServerService& servers() { return *m_servers; }
    TunnelService& tunnels() { return *m_tunnels; }
    Palette::TerminalLauncher& terminal() { return *m_terminal; }

private:
    std::unique_ptr<Core::GatheringClock> m_clock;
    std::unique_ptr<Palette::TerminalLauncher> m_terminal;
    std::unique_ptr<ServerService> m_servers;
    std::unique_ptr<TunnelService> m_tunnels;
    std::unique_ptr<RecoveryWatch> m_recovery;
};

} // namespace Features::Servers
