#pragma once

#include "Features/SystemMonitor/Section/MonitorTint.h"
#include "Platform/Hardware/MemoryUsage.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::SystemMonitor {

struct MonitorSnapshot;

// What the System section's memory card shows: pressure, used of total, the
// history graph, the app / wired / compressed split, swap and uptime.
struct MemoryCardModel {
    struct Badge {
        QString label;
        MonitorTint tint = MonitorTint::green;
        bool operator==(const Badge&) const = default;
    };
    struct Segment {
        QString id;
        double value = 0;
        MonitorTint tint = MonitorTint::teal;
        QString text;
        bool operator==(const Segment&) const = default;
    };
    struct SwapRows {
        QString usedOfTotal;
        QString pagedInOut;
        bool operator==(const SwapRows&) const = default;
    };

    Badge pressure;
    QString usedOfTotal;
    // The history, when it is long enough to draw.
    std::optional<QList<double>> graph;
    // Empty when there is no total or nothing in use.
    QList<Segment> split;
    double splitTotal = 0;
    std::optional<SwapRows> swap;
    std::optional<QString> uptime;

    // Nothing while memory has not been read.
    static std::optional<MemoryCardModel> of(const MonitorSnapshot& readings);
    static Badge badge(Platform::MemoryUsage::Pressure pressure);
};

} // namespace Features::SystemMonitor
