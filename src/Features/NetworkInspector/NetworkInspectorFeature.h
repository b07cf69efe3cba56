#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class SettingsRules;
}

namespace Platform {
class Backends;
}

namespace Shell {
struct FeatureContext;
}

namespace Features::NetworkInspector {

class NetworkInspectorService;
class ProcessAttribution;
class SystemProxy;

// The network inspector: owns its service and what the service leans on.
// At launch it puts back a desktop proxy an earlier run left pointed here;
// at quit it stops the proxy and waits until the desktop's proxy is back.
class NetworkInspectorFeature : public Shell::FeatureModule {
public:
    NetworkInspectorFeature(Platform::Backends& platform, Core::SettingsRules& settings);
    ~NetworkInspectorFeature() override;

    void install(Shell::FeatureContext& context);

    NetworkInspectorService& service() { return *m_service; }

private:
    std::unique_ptr<ProcessAttribution> m_attribution;
    std::unique_ptr<SystemProxy> m_systemProxy;
    std::unique_ptr<NetworkInspectorService> m_service;
};

} // namespace Features::NetworkInspector
