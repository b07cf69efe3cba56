#pragma once

#include "Features/SystemMonitor/Section/MonitorTint.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Core {
struct SensorReading;
}

namespace Features::SystemMonitor {

struct MonitorSnapshot;

// The panel's System glance: labelled bars for CPU, memory and GPU, the
// memory pressure and uptime, and up to three temperature tiles.
struct SystemGlanceModel {
    struct Bar {
        QString title;
        double fill = 0; // the drawn share, 0...1
        QString value;
        bool operator==(const Bar&) const = default;
    };
    struct StatusRow {
        QString title;
        QString value;
        MonitorTint tint = MonitorTint::secondary;
        bool operator==(const StatusRow&) const = default;
    };
    struct Tile {
        QString title;
        QString value;
        bool operator==(const Tile&) const = default;
    };

    QList<Bar> bars;
    QList<StatusRow> status;
    QList<Tile> tiles;

    static SystemGlanceModel of(const MonitorSnapshot& readings, const QList<Core::SensorReading>& temperatures);
    // CPU, GPU, SSD in that order, each the hottest reading of its families.
    static QList<Tile> temperatureTiles(const QList<Core::SensorReading>& temperatures);
    // The reading with the largest value among those of `ids`; the first of
    // equals wins. Readings without a value are never chosen.
    static std::optional<Core::SensorReading> hottest(const QList<Core::SensorReading>& readings, const QStringList& ids);
    static Bar bar(const QString& title, std::optional<double> fraction, std::optional<QString> value);
};

} // namespace Features::SystemMonitor
