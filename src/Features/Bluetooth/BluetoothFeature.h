#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class SharedTick;
}

namespace Platform {
class Backends;
}

namespace Shell {
struct FeatureContext;
}

namespace Features::Bluetooth {

class BluetoothBatteryService;

// The accessory batteries: owns their service, whose remembered levels live
// in "bluetooth-levels.json", and hands it to the launcher, which starts and
// stops it with the demand at the one-minute interval.
class BluetoothFeature : public Shell::FeatureModule {
public:
    BluetoothFeature(Platform::Backends& platform, Core::SharedTick& tick);
    ~BluetoothFeature() override;

    void install(Shell::FeatureContext& context);

    BluetoothBatteryService& service() { return *m_service; }

private:
    std::unique_ptr<BluetoothBatteryService> m_service;
};

} // namespace Features::Bluetooth
