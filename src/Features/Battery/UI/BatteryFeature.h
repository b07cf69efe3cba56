#pragma once

#include "Shell/FeatureModule.h"

#include <QObject>

#include <functional>
#include <memory>

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Bluetooth {
class BluetoothBatteryService;
}

namespace Features::Battery {

class BatteryService;

// The internal battery: owns its service, whose history lives in
// "power-history.json", and brings the shell the service, started and
// stopped with the demand at the ten-second interval, and the panel's
// Battery section, which shows the accessories' levels beside it.
class BatteryFeature : public Shell::FeatureModule {
public:
    BatteryFeature(Platform::Backends& platform, const Bluetooth::BluetoothBatteryService& bluetooth);
    ~BatteryFeature() override;

    void install(UI::FeatureContext& context);

    BatteryService& service() { return *m_service; }

    // Keep-awake, another feature's: the card the section ends with, and
    // whether it is on, which the home tile tells.
    struct KeepAwake {
        std::function<QWidget*()> card;
        std::function<bool()> isActive;
        std::function<void(QObject* context, std::function<void()> changed)> watch;
    };
    void useKeepAwake(KeepAwake keepAwake) { m_keepAwake = std::move(keepAwake); }

private:
    std::unique_ptr<BatteryService> m_service;
    const Bluetooth::BluetoothBatteryService& m_bluetooth;
    KeepAwake m_keepAwake;
};

} // namespace Features::Battery
