#pragma once

#include "Shell/FeatureModule.h"

#include <functional>
#include <memory>

namespace Core {
class SharedTick;
}

namespace Platform {
class Backends;
}

namespace Shell {
class PaletteSource;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Storage {
class StorageService;
}

namespace Features::Disks {

class DiskService;

// The mounted volumes: owns the disk monitor and brings the shell its
// settings, the monitor as a background service started at the stored
// interval while it is in demand and stopped with the other monitors at
// teardown, and the panel's Disks section with its ways to the cleanup and
// applications pages, and the palette's eject rows.
class DisksFeature : public Shell::FeatureModule {
public:
    // The storage scan's service when something made it; the section never
    // makes it, so opening the panel reads no store.
    using StorageLookup = std::function<Storage::StorageService*()>;

    DisksFeature(Platform::Backends& platform, Core::SharedTick& tick, StorageLookup storage = {});
    ~DisksFeature() override;

    void install(UI::FeatureContext& context);

    DiskService& service() { return *m_service; }

private:
    std::unique_ptr<DiskService> m_service;
    StorageLookup m_storage;
    std::unique_ptr<Shell::PaletteSource> m_paletteRows;
};

} // namespace Features::Disks
