#include "Features/Automation/Sources/AutomationPowerSource.h"

#include "Features/Automation/Rules/AutomationEvent.h"
#include "Features/Battery/BatteryReading.h"
#include "Platform/Devices/PowerChanges.h"

namespace Features::Automation {

AutomationPowerSource::AutomationPowerSource(Platform::PowerSupplies& supplies, Platform::PowerChanges& changes)
    : m_supplies(supplies)
    , m_changes(changes)
{
}

AutomationPowerSource::~AutomationPowerSource()
{
    stop();
}

std::optional<bool> AutomationPowerSource::onBattery(const Platform::PowerSupplies& supplies)
{
    const std::optional<Battery::BatteryInfo> info = Battery::BatteryReading::read(supplies);
    if (!info)
        return std::nullopt;
    return info->powerSource == Battery::BatteryInfo::PowerSource::battery;
}

void AutomationPowerSource::start(Report report)
{
    stop();
    m_report = std::move(report);
    m_lastOnBattery = onBattery(m_supplies);
    m_connection = QObject::connect(&m_changes, &Platform::PowerChanges::changed, [this] { changed(); });
    m_changes.setWatching(true);
    changed();
}

void AutomationPowerSource::stop()
{
    if (!m_report)
        return;
    QObject::disconnect(m_connection);
    m_changes.setWatching(false);
    m_report = nullptr;
}

void AutomationPowerSource::changed()
{
    const std::optional<Battery::BatteryInfo> info = Battery::BatteryReading::read(m_supplies);
    if (!info || !m_report)
        return;
    const bool battery = info->powerSource == Battery::BatteryInfo::PowerSource::battery;
    if (m_lastOnBattery && *m_lastOnBattery != battery) {
        if (battery)
            m_report(AutomationEvent::PowerDisconnected{});
        else
            m_report(AutomationEvent::PowerConnected{});
    }
    m_lastOnBattery = battery;
    m_report(AutomationEvent::Battery{info->percentage, battery});
}

} // namespace Features::Automation
