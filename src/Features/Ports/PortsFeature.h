#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Platform {
class Backends;
}

namespace Shell {
struct FeatureContext;
class PaletteSource;
}

namespace Features::Ports {

class ListeningPortCache;
class PortCommandSource;
class PortReader;
class PortsService;

// The listening ports: owns the reader other features ask (lent as their
// `Shell::ListeningPorts`) and the polling
// service, which the launcher runs while a shown section needs the ports
// and which stops at quit; the palette's rows that stop a port's program, and
// the typed "port" rows.
class PortsFeature : public Shell::FeatureModule {
public:
    explicit PortsFeature(Platform::Backends& platform);
    ~PortsFeature() override;

    void install(Shell::FeatureContext& context);

    PortReader& reader() { return *m_reader; }
    PortsService& service() { return *m_service; }
    // The two-second reading the typed port and share rows share.
    ListeningPortCache& typedCache() { return *m_typedCache; }

private:
    std::unique_ptr<PortReader> m_reader;
    std::unique_ptr<PortsService> m_service;
    std::unique_ptr<Shell::PaletteSource> m_paletteRows;
    std::unique_ptr<ListeningPortCache> m_typedCache;
    std::unique_ptr<PortCommandSource> m_commandRows;
};

} // namespace Features::Ports
