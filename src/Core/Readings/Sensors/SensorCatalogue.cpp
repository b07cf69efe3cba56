#include "Core/Readings/Sensors/SensorCatalogue.h"

#include <algorithm>
#include <cmath>

namespace Core {

namespace {

bool startsWithTp(const QString& key) { return key.startsWith(QLatin1String("Tp")); }
bool startsWithTe(const QString& key) { return key.startsWith(QLatin1String("Te")); }
bool startsWithTg(const QString& key) { return key.startsWith(QLatin1String("Tg")); }
bool startsWithTH(const QString& key) { return key.startsWith(QLatin1String("TH")); }
bool isBatteryTemperature(const QString& key) { return key.startsWith(QLatin1String("TB")) && key.endsWith(u'T'); }
bool startsWithTs(const QString& key) { return key.startsWith(QLatin1String("Ts")); }
bool isSystemPower(const QString& key) { return key == QLatin1String("PSTR"); }
bool isBatteryPower(const QString& key) { return key == QLatin1String("PBAT"); }
bool isAdapterPower(const QString& key) { return key == QLatin1String("PDTR"); }
bool isBatteryVoltage(const QString& key) { return key == QLatin1String("Vb0f") || key == QLatin1String("VP0R"); }

constexpr double fastestFan = 30000;

std::optional<double> fanSpeed(const SensorCatalogue::Values& values, const QString& key)
{
    const auto value = values.constFind(key);
    if (value == values.cend() || !(*value >= 0 && *value <= fastestFan))
        return std::nullopt;
    return *value;
}

} // namespace

const QList<SensorCatalogue::Family>& SensorCatalogue::temperatureFamilies()
{
    using C = SensorCategory;
    using U = SensorUnit;
    static const QList<Family> families{
        {QStringLiteral("temperature.cpu.performance"), QStringLiteral("CPU performance"), C::temperature, U::celsius, 5, 130, startsWithTp},
        {QStringLiteral("temperature.cpu.efficiency"), QStringLiteral("CPU efficiency"), C::temperature, U::celsius, 5, 130, startsWithTe},
        {QStringLiteral("temperature.gpu"), QStringLiteral("GPU"), C::temperature, U::celsius, 5, 130, startsWithTg},
        {QStringLiteral("temperature.drive"), QStringLiteral("SSD"), C::temperature, U::celsius, 5, 130, startsWithTH},
        {QStringLiteral("temperature.battery"), QStringLiteral("Battery"), C::temperature, U::celsius, 5, 130, isBatteryTemperature},
        {QStringLiteral("temperature.enclosure"), QStringLiteral("Enclosure"), C::temperature, U::celsius, 5, 130, startsWithTs},
    };
    return families;
}

const QList<SensorCatalogue::Family>& SensorCatalogue::powerFamilies()
{
    using C = SensorCategory;
    using U = SensorUnit;
    static const QList<Family> families{
        {QStringLiteral("power.system"), QStringLiteral("System total"), C::power, U::watts, 0, 500, isSystemPower},
        {QStringLiteral("power.battery"), QStringLiteral("Battery"), C::power, U::watts, 0, 500, isBatteryPower},
        {QStringLiteral("power.adapter"), QStringLiteral("Adapter"), C::power, U::watts, 0.1, 500, isAdapterPower},
    };
    return families;
}

const QList<SensorCatalogue::Family>& SensorCatalogue::voltageFamilies()
{
    static const QList<Family> families{
        {QStringLiteral("voltage.battery"), QStringLiteral("Battery"), SensorCategory::voltage, SensorUnit::volts, 0.1, 30, isBatteryVoltage},
    };
    return families;
}

const QList<SensorCatalogue::Family>& SensorCatalogue::allFamilies()
{
    static const QList<Family> families = temperatureFamilies() + powerFamilies() + voltageFamilies();
    return families;
}

QStringList SensorCatalogue::keysToRead(const QStringList& keys)
{
    QStringList wanted;
    for (const QString& key : keys) {
        const bool known = std::any_of(allFamilies().begin(), allFamilies().end(),
                                       [&](const Family& family) { return family.matches(key); });
        if (known)
            wanted.append(key);
    }
    wanted.removeDuplicates();
    // QString's operator< compares UTF-16 units, which for these ASCII keys
    // is the scalar order.
    std::sort(wanted.begin(), wanted.end());
    return wanted;
}

std::optional<SensorReading> SensorCatalogue::reading(const Family& family, const Values& values)
{
    std::optional<double> largest;
    int sources = 0;
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry) {
        // A value that is not a number fails both comparisons.
        if (!family.matches(entry.key()) || !(entry.value() >= family.lowest && entry.value() <= family.highest))
            continue;
        ++sources;
        largest = std::max(largest.value_or(entry.value()), entry.value());
    }
    if (!largest)
        return std::nullopt;
    return SensorReading{family.id, family.name, largest, family.unit, family.category, sources};
}

QList<SensorReading> SensorCatalogue::readings(const Values& values)
{
    QList<SensorReading> result;
    for (const Family& family : allFamilies()) {
        if (std::optional<SensorReading> found = reading(family, values))
            result.append(*found);
    }
    return result;
}

QString SensorCatalogue::fanKey(int index, const char* suffix)
{
    return u'F' + QString::number(index) + QLatin1String(suffix);
}

QList<FanReading> SensorCatalogue::fans(int count, const Values& values)
{
    QList<FanReading> result;
    for (int i = 0; i < std::min(count, mostFans); ++i) {
        const QString name = count == 1 ? QStringLiteral("Fan") : QStringLiteral("Fan %1").arg(i + 1);
        result.append({i, name, fanSpeed(values, fanKey(i, "Ac")), fanSpeed(values, fanKey(i, "Mn")),
                       fanSpeed(values, fanKey(i, "Mx"))});
    }
    return result;
}

} // namespace Core
