#include "Features/Processes/Page/ProcessesCardModel.h"

#include "Base/Text/ByteFormatting.h"
#include "Core/Readings/Processes/ProcessOwnership.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace Features::Processes {

namespace {

double orderKey(const RunningProcess& process, ProcessesCardModel::Order order)
{
    if (!process.hasCounters)
        return -1;
    switch (order) {
    case ProcessesCardModel::Order::cpu:
        return process.cpuPercent;
    case ProcessesCardModel::Order::memory:
        return double(process.memoryBytes);
    case ProcessesCardModel::Order::power:
        return process.watts.value_or(0);
    }
    return -1;
}

} // namespace

QString ProcessesCardModel::orderText(Order order)
{
    switch (order) {
    case Order::cpu:
        return QStringLiteral("CPU");
    case Order::memory:
        return QStringLiteral("Memory");
    case Order::power:
        return QStringLiteral("Power");
    }
    return {};
}

std::optional<ProcessesCardModel::Order> ProcessesCardModel::orderFrom(const QString& text)
{
    for (Order order : {Order::cpu, Order::memory, Order::power})
        if (orderText(order) == text)
            return order;
    return std::nullopt;
}

QString ProcessesCardModel::badge(bool sampling, qsizetype processes)
{
    return sampling ? QStringLiteral("Every 2 s, of ") + QString::number(processes) : QStringLiteral("Apps by CPU");
}

QList<ProcessesCardModel::Row> ProcessesCardModel::rows(const QList<RunningProcess>& processes, Order order)
{
    QList<qsizetype> sorted(processes.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&](qsizetype a, qsizetype b) {
        return orderKey(processes[a], order) > orderKey(processes[b], order);
    });
    QHash<qint32, qint32> parents;
    QSet<qint32> applications;
    QHash<qint32, qsizetype> byId;
    QHash<qint32, QString> paths;
    for (qsizetype index = 0; index < processes.size(); ++index) {
        const RunningProcess& process = processes[index];
        if (byId.contains(process.id))
            continue;
        byId.insert(process.id, index);
        parents.insert(process.id, process.parentPID);
        if (process.isApplication)
            applications.insert(process.id);
        if (process.executablePath)
            paths.insert(process.id, *process.executablePath);
    }
    QList<Row> rows;
    for (qsizetype index : sorted.first(std::min(sorted.size(), shownRows))) {
        Row row{processes[index], std::nullopt};
        const auto owner = Core::ProcessOwnership::owner(row.process.id, parents, applications, paths);
        if (owner && *owner != row.process.id && byId.contains(*owner))
            row.owner = processes[byId.value(*owner)];
        rows.append(std::move(row));
    }
    return rows;
}

QString ProcessesCardModel::displayName(const RunningProcess& process)
{
    if (process.executablePath) {
        const QString file = QFileInfo(*process.executablePath).fileName();
        if (file.size() > process.name.size() && file.startsWith(process.name))
            return file;
    }
    return process.name;
}

QString ProcessesCardModel::cpuText(std::optional<double> percent)
{
    return percent ? QString::asprintf("%.1f%%", *percent) : QStringLiteral("—");
}

QString ProcessesCardModel::powerText(const RunningProcess& process)
{
    return process.hasCounters && process.watts ? QString::asprintf("%.1f W", *process.watts) : QStringLiteral("—");
}

QString ProcessesCardModel::memoryText(const RunningProcess& process)
{
    return process.hasCounters ? Base::ByteFormatting::memorySize(process.memoryBytes) : QStringLiteral("—");
}

} // namespace Features::Processes
