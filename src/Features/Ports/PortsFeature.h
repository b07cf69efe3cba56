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

class PortReader;
class PortsService;

// The listening ports: owns the reader other features ask and the polling
// service, which the launcher runs while a shown section needs the ports
// and which stops at quit; and the palette's rows that stop a port's program.
class PortsFeature : public Shell::FeatureModule {
public:
    explicit PortsFeature(Platform::Backends& platform);
    ~PortsFeature() override;

    void install(Shell::FeatureContext& context);

    PortReader& reader() { return *m_reader; }
    PortsService& service() { return *m_service; }

private:
    std::unique_ptr<PortReader> m_reader;
    std::unique_ptr<PortsService> m_service;
    std::unique_ptr<Shell::PaletteSource> m_paletteRows;
};

} // namespace Features::Ports
