#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Platform {
class Backends;
}

namespace Shell {
struct FeatureContext;
}

namespace Features::Disks {
class DiskService;
}

namespace Features::QuickActions {

class QuickActionService;

// The quick actions: owns their service, lends it the disk service's
// volumes at launch, and runs them from the status menu.
class QuickActionsFeature : public Shell::FeatureModule {
public:
    QuickActionsFeature(Platform::Backends& platform, Disks::DiskService& disks);
    ~QuickActionsFeature() override;

    void install(Shell::FeatureContext& context);

    QuickActionService& service() { return *m_service; }

private:
    std::unique_ptr<QuickActionService> m_service;
    Disks::DiskService& m_disks;
};

} // namespace Features::QuickActions
