#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Disks {
class DiskService;
}

namespace Features::Displays {
class KeyboardBacklightService;
}

namespace Features::QuickActions {

class QuickActionService;
class QuickPaletteSource;

// The quick actions: owns their service, lends it the disk service's
// volumes and the displays' keyboard light at launch, runs them from the
// status menu and brings the card the Controls view opens with; dark mode
// is an automation step too.
class QuickActionsFeature : public Shell::FeatureModule {
public:
    QuickActionsFeature(Platform::Backends& platform, Disks::DiskService& disks,
                        Displays::KeyboardBacklightService& keyboardLight);
    ~QuickActionsFeature() override;

    void install(UI::FeatureContext& context);

    QuickActionService& service() { return *m_service; }

private:
    std::unique_ptr<QuickActionService> m_service;
    std::unique_ptr<QuickPaletteSource> m_paletteRows;
    Disks::DiskService& m_disks;
    Displays::KeyboardBacklightService& m_keyboardLight;
};

} // namespace Features::QuickActions
