#include "Core/Readings/Sensors/SensorEngine.h"

#include "Base/Log/Log.h"
#include "Core/Readings/Energy/EnergyReader.h"
#include "Core/Readings/Sensors/SensorCatalogue.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

namespace Core {

namespace {

const QString cpuPowerId = QStringLiteral("power.cpu");
const QString gpuPowerId = QStringLiteral("power.gpu");

// Polls a missing reading keeps its last value for.
constexpr int carriedPolls = 3;
constexpr int medianWindow = 3;

SensorReading chipReading(const QString& id, const QString& name, double watts)
{
    return {id, name, watts, SensorUnit::watts, SensorCategory::power, 1};
}

const QStringList& canonicalOrder()
{
    static const QStringList order = [] {
        QStringList ids;
        for (const SensorCatalogue::Family& family : SensorCatalogue::allFamilies())
            ids.append(family.id);
        return ids << cpuPowerId << gpuPowerId;
    }();
    return order;
}

// The controller reports its fan count as a small whole number.
int fanCountFrom(std::optional<double> value)
{
    if (!value || !std::isfinite(*value) || *value < 0)
        return 0;
    return int(std::min(*value, 255.0));
}

} // namespace

SensorEngine::SensorEngine(ConnectionOpener openConnection, EnergyReaderMaker makeEnergyReader,
                           std::function<bool()> chipIsPresent)
    : m_openConnection(std::move(openConnection))
    , m_makeEnergyReader(std::move(makeEnergyReader))
    , m_chipIsPresent(std::move(chipIsPresent))
{
}

SensorEngine::~SensorEngine() = default;

std::optional<double> SensorEngine::decodedValue(const KeyEntry& entry)
{
    const std::optional<Core::SensorChipConnection::Value> value = m_connection->value(entry.key, entry.info);
    return value ? value->doubleValue() : std::nullopt;
}

void SensorEngine::discoverIfNeeded()
{
    if (m_hasDiscovered)
        return;
    QElapsedTimer clock;
    clock.start();
    m_hasDiscovered = true;
    m_connection = m_openConnection ? m_openConnection() : nullptr;
    if (!m_connection) {
        m_reportsNoSensors = m_chipIsPresent && !m_chipIsPresent();
        return;
    }
    m_energyReader = m_makeEnergyReader ? m_makeEnergyReader() : nullptr;

    const QStringList keys = m_connection->allKeys();
    for (const QString& key : SensorCatalogue::keysToRead(keys)) {
        if (const auto info = m_connection->info(key))
            m_keyInfo.append({key, *info});
    }
    const QString fanCountKey = QStringLiteral("FNum");
    if (const auto info = m_connection->info(fanCountKey))
        m_fanCount = fanCountFrom(decodedValue({fanCountKey, *info}));
    for (int i = 0; i < std::min(m_fanCount, SensorCatalogue::mostFans); ++i) {
        for (const char* suffix : {"Ac", "Mn", "Mx"}) {
            const QString key = SensorCatalogue::fanKey(i, suffix);
            if (const auto info = m_connection->info(key))
                m_fanKeyInfo.append({key, *info});
        }
    }
    Base::Log::sensors().notice("Sensor discovery: {} keys, {} curated, {} fans, {} ms", Base::pub(qint64(keys.size())),
                                Base::pub(qint64(m_keyInfo.size())), Base::pub(qint64(m_fanCount)),
                                Base::pub(clock.elapsed()));
}

std::optional<SensorEngine::Snapshot> SensorEngine::snapshot()
{
    discoverIfNeeded();
    if (!m_connection)
        return std::nullopt;

    SensorCatalogue::Values values;
    for (const QList<KeyEntry>* entries : {&m_keyInfo, &m_fanKeyInfo}) {
        for (const KeyEntry& entry : *entries) {
            if (const std::optional<double> value = decodedValue(entry))
                values.insert(entry.key, *value);
        }
    }

    QList<SensorReading> others;
    QList<SensorReading> power;
    for (const SensorReading& reading : SensorCatalogue::readings(values))
        (reading.category == SensorCategory::power ? power : others).append(reading);
    power += chipPower();
    for (SensorReading& reading : power)
        reading = smoothed(reading);

    Snapshot snapshot;
    for (const SensorReading& reading : carryingForward(others + power)) {
        switch (reading.category) {
        case SensorCategory::temperature: snapshot.temperatures.append(reading); break;
        case SensorCategory::power: snapshot.power.append(reading); break;
        case SensorCategory::voltage: snapshot.voltage.append(reading); break;
        }
    }
    snapshot.fans = SensorCatalogue::fans(m_fanCount, values);
    return snapshot;
}

QList<SensorReading> SensorEngine::chipPower()
{
    if (!m_energyReader)
        return {};
    const PowerReadings figures = m_energyReader->read();
    QList<SensorReading> readings;
    if (figures.cpu)
        readings.append(chipReading(cpuPowerId, QStringLiteral("CPU"), *figures.cpu));
    if (figures.gpu)
        readings.append(chipReading(gpuPowerId, QStringLiteral("GPU"), *figures.gpu));
    return readings;
}

SensorReading SensorEngine::smoothed(SensorReading reading)
{
    if (reading.unit != SensorUnit::watts || !reading.value)
        return reading;
    QList<double>& history = m_powerHistory[reading.id];
    history.append(*reading.value);
    while (history.size() > medianWindow)
        history.removeFirst();
    QList<double> sorted = history;
    std::sort(sorted.begin(), sorted.end());
    reading.value = sorted[sorted.size() / 2];
    return reading;
}

QList<SensorReading> SensorEngine::carryingForward(const QList<SensorReading>& readings)
{
    QSet<QString> present;
    for (const SensorReading& reading : readings)
        present.insert(reading.id);
    for (auto entry = m_lastGood.begin(); entry != m_lastGood.end(); ++entry) {
        if (present.contains(entry.key()))
            continue;
        if (++entry->missedSamples > carriedPolls)
            entry->reading.value.reset();
    }
    for (const SensorReading& reading : readings)
        m_lastGood.insert(reading.id, {reading, 0});

    QList<SensorReading> result;
    for (const QString& id : canonicalOrder()) {
        if (const auto entry = m_lastGood.constFind(id); entry != m_lastGood.cend())
            result.append(entry->reading);
    }
    return result;
}

} // namespace Core
