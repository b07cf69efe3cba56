#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class SettingsRules;
}

namespace Platform {
class Backends;
class Pasteboard;
} // namespace Platform

namespace UI {
struct FeatureContext;
}

namespace Features::NetworkInspector {

class InspectorPaletteSource;
class NetworkInspectorService;
class ProcessAttribution;
class SystemProxy;

// The network inspector: owns its service and what the service leans on.
// At launch it puts back a desktop proxy an earlier run left pointed here;
// at quit it stops the proxy and waits until the desktop's proxy is back.
// It adds the Network Inspector page.
class NetworkInspectorFeature : public Shell::FeatureModule {
public:
    NetworkInspectorFeature(Platform::Backends& platform, Core::SettingsRules& settings);
    ~NetworkInspectorFeature() override;

    void install(UI::FeatureContext& context);

    NetworkInspectorService& service() { return *m_service; }

private:
    Platform::Pasteboard& m_pasteboard;
    std::unique_ptr<ProcessAttribution> m_attribution;
    std::unique_ptr<SystemProxy> m_systemProxy;
    std::unique_ptr<NetworkInspectorService> m_service;
    std::unique_ptr<InspectorPaletteSource> m_paletteRows;
};

} // namespace Features::NetworkInspector
