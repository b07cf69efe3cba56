#pragma once

#include "Shell/FeatureModule.h"

#include <QThreadPool>

#include <memory>

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Ports {
class PortReader;
class PortsService;
}

namespace Features::Environment {

class BrewServicesReader;
class EnvironmentService;
class LocalServicesReader;

// The developer environment: owns the service behind the environment page
// and the panel's local services, and brings the shell that page, which
// reads everything again each time it is entered, and the panel's Dev
// Servers section, whose ports are shared through Shell::PortSharing (it
// asks first).
class EnvironmentFeature : public Shell::FeatureModule {
public:
    EnvironmentFeature(Platform::Backends& platform, Ports::PortReader& ports, Ports::PortsService& listening);
    ~EnvironmentFeature() override;

    void install(UI::FeatureContext& context);

    EnvironmentService& service() { return *m_service; }

private:
    void addSection(UI::FeatureContext& context);

    Platform::Backends& m_platform;
    Ports::PortsService& m_listening;
    // The tools' version commands, all at once.
    QThreadPool m_toolPool;
    std::unique_ptr<BrewServicesReader> m_brew;
    std::unique_ptr<LocalServicesReader> m_localServices;
    std::unique_ptr<EnvironmentService> m_service;
};

} // namespace Features::Environment
