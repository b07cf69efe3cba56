#pragma once

#include "Core/Readings/Hardware/SensorChipConnection.h"
#include "Core/Readings/Sensors/FanReading.h"
#include "Core/Readings/Sensors/SensorReading.h"

#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace Core {

class EnergyReader;

// The work of one sensor poll, used from the poll queue only: on the first
// poll it opens the controller and picks the keys to read (once for its
// whole life); on every poll it reads them into readings, adds the CPU and
// GPU power, smooths power with a median of three and carries a reading
// that went missing forward for three polls.
class SensorEngine {
public:
    struct Snapshot {
        QList<SensorReading> temperatures;
        QList<SensorReading> power;
        QList<SensorReading> voltage;
        QList<FanReading> fans;
        bool operator==(const Snapshot&) const = default;
    };

    using ConnectionOpener = std::function<std::unique_ptr<Core::SensorChipConnection>()>;
    using EnergyReaderMaker = std::function<std::unique_ptr<EnergyReader>()>;

    // `chipIsPresent`, asked when no connection opened, tells a machine
    // without sensors from one that refused them.
    SensorEngine(ConnectionOpener openConnection, EnergyReaderMaker makeEnergyReader,
                 std::function<bool()> chipIsPresent = {});
    ~SensorEngine();
    SensorEngine(const SensorEngine&) = delete;
    SensorEngine& operator=(const SensorEngine&) = delete;

    // Nothing when the controller cannot be used.
    std::optional<Snapshot> snapshot();
    // The machine has no sensors at all, as the first poll found.
    bool reportsNoSensors() const { return m_reportsNoSensors; }

private:
    struct KeyEntry {
        QString key;
        Core::SensorChipConnection::KeyInfo info;
    };
    struct LastGood {
        SensorReading reading;
        int missedSamples = 0;
    };

    void discoverIfNeeded();
    QList<SensorReading> chipPower();
    SensorReading smoothed(SensorReading reading);
    QList<SensorReading> carryingForward(const QList<SensorReading>& readings);
    std::optional<double> decodedValue(const KeyEntry& entry);

    ConnectionOpener m_openConnection;
    EnergyReaderMaker m_makeEnergyReader;
    std::function<bool()> m_chipIsPresent;
    std::unique_ptr<Core::SensorChipConnection> m_connection;
    std::unique_ptr<EnergyReader> m_energyReader;
    QList<KeyEntry> m_keyInfo;
    QList<KeyEntry> m_fanKeyInfo;
    int m_fanCount = 0;
    bool m_hasDiscovered = false;
    bool m_reportsNoSensors = false;
    QHash<QString, QList<double>> m_powerHistory;
    QHash<QString, LastGood> m_lastGood;
};

} // namespace Core
