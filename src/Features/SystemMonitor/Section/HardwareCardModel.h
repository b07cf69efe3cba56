#pragma once

#include "Features/SystemMonitor/Section/MonitorTint.h"
#include "Platform/Hardware/CPU/CoreKind.h"

#include <QList>
#include <QString>

#include <optional>

namespace Platform {
struct CPUBreakdown;
struct GPUDetails;
struct LoadAverage;
}

namespace Core {
struct CoreUsage;
}

namespace Features::SystemMonitor {

struct MonitorSnapshot;

// What the System section's hardware card shows, block by block; a block
// whose reading is absent is absent (empty or nothing), never an error.
struct HardwareCardModel {
    struct Ring {
        QString label;
        double value = 0;
        QString text;
        MonitorTint tint = MonitorTint::accent;
        bool operator==(const Ring&) const = default;
    };
    struct UsageRow {
        QString title;
        MonitorTint tint = MonitorTint::accent;
        QList<double> history;
        bool showsGraph = false;
        bool operator==(const UsageRow&) const = default;
    };
    struct Share {
        QString title;
        double fraction = 0;
        QString text;
        MonitorTint tint = MonitorTint::accent;
        bool operator==(const Share&) const = default;
    };
    struct LoadRow {
        QString averages;
        MonitorTint tint = MonitorTint::secondary;
        QString caption;
        QString help;
        bool operator==(const LoadRow&) const = default;
    };
    struct Frequency {
        QString name;
        QString label;
        bool operator==(const Frequency&) const = default;
    };
    struct CoreRow {
        int id = 0;
        QString name;
        double usage = 0;
        QString text;
        MonitorTint tint = MonitorTint::accent;
        bool operator==(const CoreRow&) const = default;
    };
    struct CoreGroup {
        Platform::CoreKind kind = Platform::CoreKind::unspecified;
        std::optional<QString> heading;
        QList<CoreRow> rows;
        bool operator==(const CoreGroup&) const = default;
    };
    struct GPUDetailRows {
        std::optional<QString> model;
        std::optional<QString> coreCount;
        QList<Share> shares;
        std::optional<QString> memory;
        std::optional<QString> frequency;
        bool operator==(const GPUDetailRows&) const = default;
    };
    struct EnergyUserRow {
        qint32 pid = 0;
        QString name;
        QString text;
        bool operator==(const EnergyUserRow&) const = default;
    };

    // A usage graph needs this many samples.
    static constexpr int graphMinimum = 10;
    static constexpr int graphCapacity = 60;

    QList<Ring> rings;
    UsageRow cpuRow;
    QList<Share> breakdown;
    std::optional<LoadRow> load;
    QList<Frequency> frequencies;
    QList<CoreGroup> coreGroups;
    std::optional<UsageRow> gpuRow;
    std::optional<GPUDetailRows> gpuDetails;
    QList<EnergyUserRow> energyUsers;
    // Shown in place of the rows while no app is busy.
    std::optional<QString> energyUsersEmpty;

    static HardwareCardModel of(const MonitorSnapshot& readings, std::optional<int> batteryPercentage);

    static QList<Ring> ringsOf(const MonitorSnapshot& readings, std::optional<int> batteryPercentage);
    static UsageRow usageRow(const QString& title, MonitorTint tint, const QList<double>& history);
    static QList<Share> breakdownShares(const Platform::CPUBreakdown& breakdown);
    static Share share(const QString& title, double fraction, MonitorTint tint);
    static LoadRow loadRow(const Platform::LoadAverage& load);
    static QList<CoreGroup> coreGroupsOf(const QList<Core::CoreUsage>& cores);
    static GPUDetailRows gpuDetailRows(const Platform::GPUDetails& gpu);
    static QString kindName(Platform::CoreKind kind);
};

} // namespace Features::SystemMonitor
