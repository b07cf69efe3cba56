#include "Features/Processes/Page/ProcessDetail.h"

#include "Base/Text/ByteFormatting.h"
#include "Base/Text/FixedDecimals.h"

#include <cmath>

namespace Features::Processes {

namespace {

const QString detailDash = QStringLiteral("—");

QString detailNetworkRate(const std::optional<double>& rate)
{
    if (!rate)
        return detailDash;
    return *rate > 0 ? Base::ByteFormatting::rate(*rate) : QStringLiteral("0");
}

} // namespace

QString ProcessDetail::note()
{
    return QStringLiteral("Select a process for details. GPU use shows where the graphics driver counts it per "
                          "process (amdgpu, i915 and others do; NVIDIA's driver does not), for your own processes; "
                          "power is not shown: Linux does not measure it per process. Network figures count TCP "
                          "connections of your own processes, so a process without one shows a dash rather than a zero.");
}

QString ProcessDetail::lifetime(double seconds)
{
    const qint64 s = seconds > 0 && std::isfinite(seconds) ? qint64(seconds) : 0;
    if (s < 60)
        return QStringLiteral("%1s").arg(s);
    if (s < 3600)
        return QStringLiteral("%1m").arg(s / 60);
    if (s < 86400)
        return QStringLiteral("%1h %2m").arg(s / 3600).arg(s % 3600 / 60);
    return QStringLiteral("%1d %2h").arg(s / 86400).arg(s % 86400 / 3600);
}

QList<ProcessDetail::Measurement> ProcessDetail::measurements(const RunningProcess& process)
{
    const bool counted = process.hasCounters;
    return {
        {QStringLiteral("CPU"), counted ? QString::asprintf("%.1f%%", process.cpuPercent) : detailDash, std::nullopt},
        {QStringLiteral("Memory"), counted ? Base::ByteFormatting::memorySize(process.memoryBytes) : detailDash,
         std::nullopt},
        {QStringLiteral("Network"), detailNetworkRate(process.downloadBytesPerSecond),
         detailNetworkRate(process.uploadBytesPerSecond)},
        {QStringLiteral("Disk"), counted ? Base::ByteFormatting::rate(process.diskReadBytesPerSecond) : detailDash,
         counted ? Base::ByteFormatting::rate(process.diskWriteBytesPerSecond) : detailDash},
        {QStringLiteral("Energy"),
         counted && process.watts ? QString::asprintf("%.2f W", *process.watts) : detailDash, std::nullopt},
        {QStringLiteral("GPU"), process.gpuPercent ? Base::FixedDecimals::text(*process.gpuPercent, 1) + u'%' : detailDash,
         std::nullopt},
    };
}

QList<ProcessDetail::Fact> ProcessDetail::facts(const RunningProcess& process, double now,
                                                const std::optional<RunningProcess>& parent, qsizetype children)
{
    QList<Fact> facts{{QStringLiteral("Running for"), lifetime(now - process.startedAt)}};
    if (parent)
        facts.append({QStringLiteral("Started by"), QStringLiteral("%1 (%2)").arg(parent->name).arg(parent->id)});
    if (children > 0)
        facts.append({QStringLiteral("Children"), QString::number(children)});
    if (!process.isOwnedByUser)
        facts.append({QStringLiteral("Owner"), QStringLiteral("another user")});
    return facts;
}

std::optional<QString> ProcessDetail::arguments(const std::optional<QStringList>& launchArguments)
{
    if (!launchArguments || launchArguments->size() < 2)
        return std::nullopt;
    return launchArguments->mid(1).join(u' ');
}

ProcessDetail::Controls ProcessDetail::controls(const RunningProcess& process, qint32 ownPid, bool quitPlanIsEmpty)
{
    const bool isSelf = process.id == ownPid;
    Controls controls;
    controls.showsResume = process.isSuspended;
    controls.suspendOrResumeEnabled = process.isOwnedByUser && (process.isSuspended || !isSelf);
    controls.quitEnabled = process.isOwnedByUser && !isSelf;
    controls.revealEnabled = process.executablePath.has_value();
    controls.quitTreeEnabled = !quitPlanIsEmpty;
    controls.relaunchEnabled = process.isApplication && process.isOwnedByUser && !isSelf;
    controls.copies = {{QStringLiteral("PID"), QString::number(process.id)}, {QStringLiteral("Name"), process.name}};
    if (process.executablePath)
        controls.copies.append({QStringLiteral("Executable Path"), *process.executablePath});
    if (process.desktopID)
        controls.copies.append({QStringLiteral("Desktop File ID"), *process.desktopID});
    return controls;
}

} // namespace Features::Processes
