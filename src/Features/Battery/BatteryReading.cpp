#include "Features/Battery/BatteryReading.h"

#include "Platform/Devices/PowerSupplies.h"

#include <cmath>
#include <limits>

namespace Features::Battery {

namespace {

using Platform::PowerSupply;

constexpr double micro = 1e6;
// Readings beyond these are taken as nonsense, not as values.
constexpr qint64 largestMicroUnit = qint64(1e12);
constexpr qint64 largestSeconds = qint64(1e8);

bool isSystemBattery(const PowerSupply& supply)
{
    return supply.text(QStringLiteral("type")) == QStringLiteral("Battery")
           && supply.text(QStringLiteral("scope")).value_or(QString()) != QStringLiteral("Device")
           && supply.integer(QStringLiteral("present")).value_or(1) != 0;
}

bool isOnlineAdapter(const PowerSupply& supply)
{
    return supply.text(QStringLiteral("type")).value_or(QStringLiteral("Battery")) != QStringLiteral("Battery")
           && supply.integer(QStringLiteral("online")) == 1;
}

// A reading in micro-units (µV, µA, µW, µAh, µWh) within sane bounds.
std::optional<qint64> microUnits(const PowerSupply& supply, const QString& attribute)
{
    const auto value = supply.integer(attribute);
    if (!value || *value > largestMicroUnit || *value < -largestMicroUnit)
        return std::nullopt;
    return value;
}

std::optional<qint64> positiveMicroUnits(const PowerSupply& supply, const QString& attribute)
{
    const auto value = microUnits(supply, attribute);
    return value && *value > 0 ? value : std::nullopt;
}

int chargePercentage(const PowerSupply& battery)
{
    std::optional<double> fraction;
    if (const auto capacity = battery.integer(QStringLiteral("capacity")); capacity && *capacity >= 0
        && *capacity <= 1000)
        fraction = double(*capacity) / 100.0;
    else if (const auto now = microUnits(battery, QStringLiteral("energy_now")))
        fraction = double(*now) / double(positiveMicroUnits(battery, QStringLiteral("energy_full")).value_or(0));
    else if (const auto charge = microUnits(battery, QStringLiteral("charge_now")))
        fraction = double(*charge) / double(positiveMicroUnits(battery, QStringLiteral("charge_full")).value_or(0));
    if (!fraction || !std::isfinite(*fraction) || *fraction <= 0)
        return 0;
    return int(std::min(*fraction, 10.0) * 100.0);
}

// The kernel's own estimate, else the stored energy (or charge) over the
// present power (or current), the way the desktop's power daemon does it.
std::optional<double> secondsRemaining(const PowerSupply& battery, bool charging)
{
    const QString given = charging ? QStringLiteral("time_to_full_now") : QStringLiteral("time_to_empty_now");
    if (const auto seconds = battery.integer(given); seconds && *seconds > 0 && *seconds < largestSeconds)
        return double(*seconds);
    const auto estimate = [&](const QString& now, const QString& full, const QString& rate) -> std::optional<double> {
        const auto present = microUnits(battery, now);
        const auto flow = microUnits(battery, rate);
        if (!present || !flow || *flow == 0)
            return std::nullopt;
        double left = double(*present);
        if (charging) {
            const auto capacity = microUnits(battery, full);
            if (!capacity)
                return std::nullopt;
            left = double(*capacity - *present);
        }
        return left > 0 ? std::optional(left / std::abs(double(*flow)) * 3600.0) : std::nullopt;
    };
    if (const auto energy = estimate(QStringLiteral("energy_now"), QStringLiteral("energy_full"),
                                     QStringLiteral("power_now")))
        return energy;
    return estimate(QStringLiteral("charge_now"), QStringLiteral("charge_full"), QStringLiteral("current_now"));
}

struct BatteryCapacities {
    int health = 0;
    int charge = 0;
    int design = 0;
};

// A figure a battery can have, cut to a whole number; a voltage read in
// volts where microvolts belong makes capacities beyond any int, which are
// no reading.
std::optional<int> wholeNumberWithin(double value)
{
    if (!std::isfinite(value) || value < 0 || value >= double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(value);
}

std::optional<BatteryCapacities> capacities(const PowerSupply& battery)
{
    std::optional<double> nominal = microUnits(battery, QStringLiteral("charge_full"));
    std::optional<double> design = microUnits(battery, QStringLiteral("charge_full_design"));
    if (!nominal || !design) {
        // Energy in µWh becomes charge at the battery's design voltage.
        const auto energy = microUnits(battery, QStringLiteral("energy_full"));
        const auto designEnergy = microUnits(battery, QStringLiteral("energy_full_design"));
        const auto voltage = positiveMicroUnits(battery, QStringLiteral("voltage_min_design"));
        if (!energy || !designEnergy || !voltage)
            return std::nullopt;
        nominal = double(*energy) / double(*voltage) * micro;
        design = double(*designEnergy) / double(*voltage) * micro;
    }
    const std::optional<int> nominalMilliampHours = wholeNumberWithin(*nominal / 1000.0);
    const std::optional<int> designMilliampHours = wholeNumberWithin(*design / 1000.0);
    if (!nominalMilliampHours || !designMilliampHours || *designMilliampHours < 1)
        return std::nullopt;
    const std::optional<int> health
        = wholeNumberWithin(double(*nominalMilliampHours) / *designMilliampHours * 100.0);
    if (!health)
        return std::nullopt;
    return BatteryCapacities{*health, *nominalMilliampHours, *designMilliampHours};
}

bool holdsChargingBack(const PowerSupply& battery, bool onAdapter)
{
    if (!onAdapter || battery.text(QStringLiteral("status")) != QStringLiteral("Not charging"))
        return false;
    const auto threshold = battery.integer(QStringLiteral("charge_control_end_threshold"));
    return threshold && *threshold > 0 && *threshold < 100;
}

void readElectrical(const PowerSupply& battery, BatteryInfo& info)
{
    if (const auto voltage = positiveMicroUnits(battery, QStringLiteral("voltage_now")))
        info.volts = double(*voltage) / micro;
    // Drivers disagree on the current's sign; the status says the direction.
    const bool discharging = battery.text(QStringLiteral("status")) == QStringLiteral("Discharging");
    if (const auto current = microUnits(battery, QStringLiteral("current_now"))) {
        const double amps = std::abs(double(*current)) / micro;
        info.amps = discharging ? -amps : amps;
    }
    if (const auto power = microUnits(battery, QStringLiteral("power_now")); power && *power != 0) {
        info.watts = std::abs(double(*power)) / micro;
        info.isDischarging = discharging;
    } else if (info.volts && info.amps) {
        info.watts = std::abs(*info.volts * *info.amps);
    }
}

} // namespace

std::optional<BatteryInfo> BatteryReading::read(const Platform::PowerSupplies& supplies)
{
    return fromSupplies(supplies.supplies());
}

std::optional<BatteryInfo> BatteryReading::fromSupplies(const QList<PowerSupply>& supplies)
{
    const PowerSupply* battery = nullptr;
    const PowerSupply* onlineAdapter = nullptr;
    for (const PowerSupply& supply : supplies) {
        if (!battery && isSystemBattery(supply))
            battery = &supply;
        else if (!onlineAdapter && isOnlineAdapter(supply))
            onlineAdapter = &supply;
    }
    if (!battery)
        return std::nullopt;

    BatteryInfo info;
    info.percentage = chargePercentage(*battery);
    info.powerSource = onlineAdapter ? BatteryInfo::PowerSource::adapter : BatteryInfo::PowerSource::battery;
    info.isCharging = battery->text(QStringLiteral("status")) == QStringLiteral("Charging");
    const bool discharging = battery->text(QStringLiteral("status")) == QStringLiteral("Discharging");
    if (info.isCharging || discharging) {
        if (const auto seconds = secondsRemaining(*battery, info.isCharging); seconds && *seconds >= 60)
            info.timeRemaining = double(qint64(*seconds / 60)) * 60;
    }
    if (const auto cycles = battery->integer(QStringLiteral("cycle_count")); cycles && *cycles >= 0
        && *cycles < 1'000'000)
        info.cycleCount = int(*cycles);
    if (const auto capacity = capacities(*battery)) {
        info.healthPercentage = capacity->health;
        info.chargeCapacityMilliampHours = capacity->charge;
        info.designCapacityMilliampHours = capacity->design;
    }
    // Tenths of a degree Celsius.
    if (const auto temperature = battery->integer(QStringLiteral("temp")); temperature && *temperature > -1000
        && *temperature < 2000)
        info.temperatureCelsius = double(*temperature) / 10.0;
    info.isOptimizedChargingEngaged = holdsChargingBack(*battery, onlineAdapter != nullptr);
    readElectrical(*battery, info);
    if (onlineAdapter)
        info.adapter = adapter(*onlineAdapter);
    return info;
}

std::optional<PowerAdapterInfo> BatteryReading::adapter(const PowerSupply& supply)
{
    PowerAdapterInfo adapter;
    if (const auto model = supply.text(QStringLiteral("model_name")); model && !model->isEmpty())
        adapter.name = *model;
    const auto voltage = positiveMicroUnits(supply, QStringLiteral("voltage_now"));
    if (voltage)
        adapter.volts = double(*voltage) / micro;
    const auto currentMax = positiveMicroUnits(supply, QStringLiteral("current_max"));
    if (const auto current = currentMax ? currentMax : positiveMicroUnits(supply, QStringLiteral("current_now")))
        adapter.amps = double(*current) / micro;
    // A charger's rating: the most it offers at its highest voltage.
    const auto voltageMax = positiveMicroUnits(supply, QStringLiteral("voltage_max"));
    if (voltageMax && currentMax)
        adapter.watts = int(std::lround(double(*voltageMax) / micro * double(*currentMax) / micro));
    if (!adapter.amps && !adapter.name && !adapter.watts && !adapter.volts)
        return std::nullopt;
    return adapter;
}

} // namespace Features::Battery
