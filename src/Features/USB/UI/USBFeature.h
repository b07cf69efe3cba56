#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::USB {

class DevicePaletteSource;
class USBDeviceService;

// The USB devices plugged in: the service, read while the readouts need it
// (the launcher sets its "menuBar" consumer on every reconcile) and while
// the System page shows the devices card this feature adds to it; and the
// palette's device rows.
class USBFeature : public Shell::FeatureModule {
public:
    explicit USBFeature(Platform::Backends& platform);
    ~USBFeature() override;

    void install(UI::FeatureContext& context);

    USBDeviceService& service() { return *m_service; }

private:
    Platform::Backends& m_platform;
    std::unique_ptr<USBDeviceService> m_service;
    std::unique_ptr<DevicePaletteSource> m_paletteRows;
};

} // namespace Features::USB
