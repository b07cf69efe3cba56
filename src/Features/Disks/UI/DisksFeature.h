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

// The mounted volumes: owns the disk monitor and brings the shell its
// settings, the monitor as a background service started at the stored
// interval while it is in demand and stopped with the other monitors at
// teardown, and the panel's Disks section.
class DisksFeature : public Shell::FeatureModule {
public:
    explicit DisksFeature(Platform::Backends& platform);
    ~DisksFeature() override;

    void install(UI::FeatureContext& context);

    DiskService& service() { return *m_service; }

private:
    std::unique_ptr<DiskService> m_service;
};

} // namespace Features::Disks
