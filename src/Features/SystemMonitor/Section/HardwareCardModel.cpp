#include "Features/SystemMonitor/Section/HardwareCardModel.h"

#include "Base/Text/ByteFormatting.h"
#include "Base/Text/FixedDecimals.h"
#include "Core/Readings/Sampling/ClusterFrequency.h"
#include "Features/SystemMonitor/Section/MonitorSnapshot.h"
#include "Core/Readings/Sampling/SystemMonitor.h"
#include "Features/SystemMonitor/Section/PercentText.h"

#include <algorithm>

namespace Features::SystemMonitor {

namespace {

constexpr int batteryLowPercent = 20;

QList<HardwareCardModel::EnergyUserRow> energyUserRows(const QList<Core::EnergyUser>& users)
{
    QList<HardwareCardModel::EnergyUserRow> rows;
    for (const Core::EnergyUser& user : users)
        rows.append({user.pid, user.name, PercentText::of(user.cpuFraction)});
    return rows;
}

} // namespace

HardwareCardModel HardwareCardModel::of(const MonitorSnapshot& readings, std::optional<int> batteryPercentage)
{
    HardwareCardModel model;
    model.rings = ringsOf(readings, batteryPercentage);
    model.cpuRow = usageRow(QStringLiteral("CPU"), MonitorTint::accent, readings.cpuHistory);
    if (readings.cpuBreakdown)
        model.breakdown = breakdownShares(*readings.cpuBreakdown);
    if (readings.loadAverage)
        model.load = loadRow(*readings.loadAverage);
    for (const Core::ClusterFrequency& cluster : readings.clusterFrequencies)
        model.frequencies.append({kindName(cluster.kind), cluster.label()});
    model.coreGroups = coreGroupsOf(readings.cores);
    if (readings.gpuUsage)
        model.gpuRow = usageRow(QStringLiteral("GPU"), MonitorTint::cyan, readings.gpuHistory);
    if (readings.gpu)
        model.gpuDetails = gpuDetailRows(*readings.gpu);
    model.energyUsers = energyUserRows(readings.topEnergyUsers);
    if (model.energyUsers.isEmpty())
        model.energyUsersEmpty = QStringLiteral("Nothing is working hard right now");
    return model;
}

QList<HardwareCardModel::Ring> HardwareCardModel::ringsOf(const MonitorSnapshot& readings,
                                                         std::optional<int> batteryPercentage)
{
    QList<Ring> result{
        {QStringLiteral("CPU"), readings.cpuUsage.value_or(0), PercentText::orDash(readings.cpuUsage), MonitorTint::accent}};
    if (readings.gpuUsage)
        result.append({QStringLiteral("GPU"), *readings.gpuUsage, PercentText::of(*readings.gpuUsage), MonitorTint::cyan});
    if (readings.memory) {
        const double used = Core::SystemMonitor::usedFraction(*readings.memory);
        result.append({QStringLiteral("Memory"), used, PercentText::of(used), MonitorTint::teal});
    }
    if (batteryPercentage)
        result.append({QStringLiteral("Battery"), *batteryPercentage / 100.0, QString::number(*batteryPercentage) + u'%',
                       *batteryPercentage > batteryLowPercent ? MonitorTint::green : MonitorTint::orange});
    return result;
}

HardwareCardModel::UsageRow HardwareCardModel::usageRow(const QString& title, MonitorTint tint,
                                                         const QList<double>& history)
{
    return {title, tint, history, history.size() >= graphMinimum};
}

QList<HardwareCardModel::Share> HardwareCardModel::breakdownShares(const Platform::CPUBreakdown& breakdown)
{
    return {share(QStringLiteral("User"), breakdown.user, MonitorTint::accent),
            share(QStringLiteral("System"), breakdown.system, MonitorTint::orange),
            share(QStringLiteral("Idle"), breakdown.idle, MonitorTint::secondary)};
}

HardwareCardModel::Share HardwareCardModel::share(const QString& title, double fraction, MonitorTint tint)
{
    return {title, fraction, PercentText::of(fraction), tint};
}

HardwareCardModel::LoadRow HardwareCardModel::loadRow(const Platform::LoadAverage& load)
{
    const bool crowded = load.oneMinute > load.coreCount;
    const QString averages = Base::FixedDecimals::text(load.oneMinute, 2) + QStringLiteral("  ") + Base::FixedDecimals::text(load.fiveMinutes, 2)
                             + QStringLiteral("  ") + Base::FixedDecimals::text(load.fifteenMinutes, 2);
    const QString help = crowded
        ? QStringLiteral("More threads are waiting to run than this computer has cores.")
        : QStringLiteral("Threads waiting to run. Below the core count is comfortable.");
    return {averages, crowded ? MonitorTint::orange : MonitorTint::secondary,
            QStringLiteral("over 1, 5, 15 min \u00B7 %1 cores").arg(load.coreCount), help};
}

QList<HardwareCardModel::CoreGroup> HardwareCardModel::coreGroupsOf(const QList<Core::CoreUsage>& cores)
{
    QList<CoreGroup> groups;
    for (const Platform::CoreKind kind :
         {Platform::CoreKind::performance, Platform::CoreKind::efficiency, Platform::CoreKind::unspecified}) {
        CoreGroup group{kind, std::nullopt, {}};
        for (const Core::CoreUsage& core : cores) {
            if (core.kind != kind)
                continue;
            group.rows.append({core.id, Platform::CoreKinds::label(kind, core.indexWithinKind), core.usage,
                               PercentText::of(core.usage),
                               kind == Platform::CoreKind::performance ? MonitorTint::accent : MonitorTint::teal});
        }
        if (group.rows.isEmpty())
            continue;
        if (group.rows.size() < cores.size())
            group.heading = kindName(kind);
        groups.append(group);
    }
    return groups;
}

HardwareCardModel::GPUDetailRows HardwareCardModel::gpuDetailRows(const Platform::GPUDetails& gpu)
{
    GPUDetailRows rows;
    rows.model = gpu.model;
    if (gpu.model && gpu.coreCount)
        rows.coreCount = QStringLiteral("%1 cores").arg(*gpu.coreCount);
    if (gpu.rendererUtilisation)
        rows.shares.append(share(QStringLiteral("Render"), *gpu.rendererUtilisation, MonitorTint::cyan));
    if (gpu.tilerUtilisation)
        rows.shares.append(share(QStringLiteral("Tile"), *gpu.tilerUtilisation, MonitorTint::teal));
    if (gpu.memoryInUse)
        rows.memory = Base::ByteFormatting::memorySize(quint64(std::max<qint64>(*gpu.memoryInUse, 0)));
    if (gpu.frequencyMegahertz)
        rows.frequency = Core::ClusterFrequency{Platform::CoreKind::unspecified, *gpu.frequencyMegahertz, 0}.label();
    return rows;
}

QString HardwareCardModel::kindName(Platform::CoreKind kind)
{
    switch (kind) {
    case Platform::CoreKind::performance: return QStringLiteral("Performance");
    case Platform::CoreKind::efficiency: return QStringLiteral("Efficiency");
    case Platform::CoreKind::unspecified: break;
    }
    return QStringLiteral("Cores");
}

} // namespace Features::SystemMonitor
