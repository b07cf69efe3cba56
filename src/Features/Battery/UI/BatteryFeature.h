#pragma once

#include "Shell/FeatureModule.h"
#include "Shell/Services/ServiceDirectory.h"

#include <memory>
#include <optional>

namespace Core {
class SharedTick;
}

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Shell {
class KeepAwakeControl;
}

namespace Features::Bluetooth {
class BluetoothBatteryService;
}

namespace Features::Battery {

class BatteryService;

// The internal battery: owns its service, whose history lives in
// "power-history.json", and brings the shell the service, started and
// stopped with the demand at the ten-second interval, and the panel's
// Battery section, which shows the accessories' levels beside it and ends
// with the cards other features add; its home tile tells whether the
// computer is kept awake.
class BatteryFeature : public Shell::FeatureModule {
public:
    BatteryFeature(Platform::Backends& platform, Core::SharedTick& tick,
                   const Bluetooth::BluetoothBatteryService& bluetooth);
    ~BatteryFeature() override;

    void install(UI::FeatureContext& context);

    BatteryService& service() { return *m_service; }

private:
    std::unique_ptr<BatteryService> m_service;
    const Bluetooth::BluetoothBatteryService& m_bluetooth;
    std::optional<Shell::ServiceRef<Shell::KeepAwakeControl>> m_keepAwake;
};

} // namespace Features::Battery
