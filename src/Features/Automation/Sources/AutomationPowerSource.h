#pragma once

#include "Features/Automation/Sources/AutomationEventSource.h"

#include <QMetaObject>

#include <optional>

namespace Platform {
class PowerChanges;
class PowerSupplies;
}

namespace Features::Automation {

// The adapter and the battery's level: UPower announces a change and the
// supplies are read. Each notice reports a battery reading; a switch
// between adapter and battery reports it first. Nothing on a machine
// without a battery.
class AutomationPowerSource : public AutomationEventSource {
public:
    AutomationPowerSource(Platform::PowerSupplies& supplies, Platform::PowerChanges& changes);
    ~AutomationPowerSource() override;

    void start(Report report) override;
    void stop() override;

    // Whether the computer runs on battery now; none without a battery.
    static std::optional<bool> onBattery(const Platform::PowerSupplies& supplies);

private:
    void changed();

    Platform::PowerSupplies& m_supplies;
    Platform::PowerChanges& m_changes;
    Report m_report;
    QMetaObject::Connection m_connection;
    std::optional<bool> m_lastOnBattery;
};

} // namespace Features::Automation
