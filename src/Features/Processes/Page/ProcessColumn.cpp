#include "Features/Processes/Page/ProcessColumn.h"

#include "Base/Text/ByteFormatting.h"

namespace Features::Processes {

namespace {

const QString processDash = QStringLiteral("—");
// Below this a power figure is noise.
constexpr double shownWattsFloor = 0.01;

QString networkRate(const std::optional<double>& rate)
{
    if (!rate)
        return processDash;
    return *rate > 0 ? Base::ByteFormatting::rate(*rate) : QStringLiteral("0");
}

template <typename T>
int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

QString ProcessColumns::title(ProcessColumn column)
{
    switch (column) {
    case ProcessColumn::name:
        return QStringLiteral("Name");
    case ProcessColumn::cpu:
        return QStringLiteral("CPU");
    case ProcessColumn::memory:
        return QStringLiteral("Memory");
    case ProcessColumn::disk:
        return QStringLiteral("Disk");
    case ProcessColumn::down:
        return QStringLiteral("Down");
    case ProcessColumn::up:
        return QStringLiteral("Up");
    case ProcessColumn::power:
        return QStringLiteral("Power");
    case ProcessColumn::pid:
        return QStringLiteral("PID");
    }
    return {};
}

QString ProcessColumns::text(const RunningProcess& process, ProcessColumn column)
{
    switch (column) {
    case ProcessColumn::name:
        return process.name;
    case ProcessColumn::cpu:
        return process.hasCounters ? QString::asprintf("%.1f%%", process.cpuPercent) : processDash;
    case ProcessColumn::memory:
        return process.hasCounters ? Base::ByteFormatting::memorySize(process.memoryBytes) : processDash;
    case ProcessColumn::disk:
        return process.hasCounters && process.diskBytesPerSecond() > 0
            ? Base::ByteFormatting::rate(process.diskBytesPerSecond())
            : processDash;
    case ProcessColumn::down:
        return networkRate(process.downloadBytesPerSecond);
    case ProcessColumn::up:
        return networkRate(process.uploadBytesPerSecond);
    case ProcessColumn::power:
        return process.hasCounters && process.watts && *process.watts > shownWattsFloor
            ? QString::asprintf("%.2f W", *process.watts)
            : processDash;
    case ProcessColumn::pid:
        return QString::number(process.id);
    }
    return {};
}

int ProcessColumns::compare(const RunningProcess& a, const RunningProcess& b, ProcessColumn column)
{
    switch (column) {
    case ProcessColumn::name:
        return QString::localeAwareCompare(a.name, b.name);
    case ProcessColumn::cpu:
        return threeWay(a.cpuPercent, b.cpuPercent);
    case ProcessColumn::memory:
        return threeWay(a.memoryBytes, b.memoryBytes);
    case ProcessColumn::disk:
        return threeWay(a.diskBytesPerSecond(), b.diskBytesPerSecond());
    case ProcessColumn::down:
        return threeWay(a.downloadSortKey(), b.downloadSortKey());
    case ProcessColumn::up:
        return threeWay(a.uploadSortKey(), b.uploadSortKey());
    case ProcessColumn::power:
        return threeWay(a.watts.value_or(0), b.watts.value_or(0));
    case ProcessColumn::pid:
        return threeWay(a.id, b.id);
    }
    return 0;
}

} // namespace Features::Processes
