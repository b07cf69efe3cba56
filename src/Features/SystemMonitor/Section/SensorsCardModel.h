#pragma once

#include "Features/SystemMonitor/Section/MonitorTint.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace Core {
struct FanReading;
struct SensorReading;
}

namespace Features::SystemMonitor {


// What the sensors card shows: the temperatures as rows of three tiles
// coloured by heat, power and voltage as value rows, and the fans with their
// speed, their place between their limits and the limits.
struct SensorsCardModel {
    struct Tile {
        QString id;
        QString name;
        QString value;
        MonitorTint tint = MonitorTint::primary;
        QString help;
        bool operator==(const Tile&) const = default;
    };
    struct Row {
        QString id;
        QString name;
        QString value;
        bool operator==(const Row&) const = default;
    };
    struct Fan {
        int id = 0;
        QString name;
        QString speed;
        // Where the speed lies between the limits, 0...1, when all three are
        // known and the limits differ.
        std::optional<double> range;
        // The lowest and highest speed, when both are known.
        std::optional<std::pair<QString, QString>> limits;
        bool operator==(const Fan&) const = default;
    };

    static constexpr int tilesPerRow = 3;

    // Rows of up to three; a shorter last row keeps the width of full ones.
    QList<QList<Tile>> tileRows;
    QList<Row> power;
    QList<Row> voltage;
    QList<Fan> fans;

    // Nothing when the sensors are not available or there is nothing to show.
    static std::optional<SensorsCardModel> of(bool isAvailable, const QList<Core::SensorReading>& temperatures,
                                              const QList<Core::SensorReading>& power, const QList<Core::SensorReading>& voltage,
                                              const QList<Core::FanReading>& fans);
    static Tile tile(const Core::SensorReading& reading);
    static MonitorTint colour(const Core::SensorReading& reading);
    static QString helpText(const Core::SensorReading& reading);
    static Fan fan(const Core::FanReading& reading);
    // The nearest whole number of RPM, "—" when unknown or not a number.
    static QString speed(std::optional<double> rpm);
};

} // namespace Features::SystemMonitor
