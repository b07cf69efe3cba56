#pragma once

#include "Features/Processes/ProcessService.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QMutex>

#include <gtest/gtest.h>

#include <atomic>

namespace ProcessRigs {

using Sending = Base::ProcessSignal::Sending;
using Counters = Platform::ProcessTable::Counters;
using Identity = Platform::ProcessTable::Identity;
using Features::Processes::ProcessService;
using Features::Processes::RunningProcess;

inline constexpr quint32 person = 1000;

inline Identity identity(qint32 pid, quint32 uid = person, qint32 parent = 1, quint64 start = 100)
{
    return {pid, QStringLiteral("proc%1").arg(pid), parent, uid, start, 0, false, QStringLiteral("/usr/bin/proc%1").arg(pid)};
}

// A service over a table, a network reading and a clock the test sets, whose
// signals, quits and launches it records.
struct ProcessRig {
    QMutex lock;
    Platform::ProcessTable::Snapshot table;
    std::optional<Platform::ProcessNetworkReader::Reading> network;
    std::atomic<double> clock = 1000;
    std::atomic<int> tableStops = 0;
    QList<Platform::RunningApplication> applications;
    QHash<qint32, std::pair<quint64, std::optional<QString>>> live;
    QList<std::pair<qint32, int>> signalled;
    QList<qint32> askedToQuit;
    std::function<void(bool)> exitWatch;
    QStringList launched;
    // What starting an entry answers; nothing: it starts.
    std::optional<QString> launchFailure;
    ProcessService service{ProcessService::Environment{
        .sample = [this] { QMutexLocker l(&lock); return table; },
        .network = [this] { QMutexLocker l(&lock); return network; },
        .stopSampling = [this] { ++tableStops; },
        .applications = [this] { return applications; },
        .now = [this] { return clock.load(); },
        .identity = [this](qint32 pid) -> std::optional<std::pair<quint64, std::optional<QString>>> {
            return live.contains(pid) ? std::optional(live.value(pid)) : std::nullopt;
        },
        .signal = [this](qint32 pid, int signal, const std::function<bool()>& check) -> Sending {
            if (!check())
                return {};
            signalled.append({pid, signal});
            return {Sending::Outcome::sent, 0};
        },
        .askToQuit = [this](const Platform::RunningApplication& app) { askedToQuit << app.pid; },
        .waitForExit = [this](qint32, double, std::function<void(bool)> ended) { exitWatch = std::move(ended); },
        .launch = [this](const QString& entry) -> Base::Result<void> {
            if (launchFailure)
                return Base::failure(*launchFailure);
            launched << entry;
            return {};
        },
        .ownPid = 42,
        .ownUser = person,
    }};

    void set(QList<Identity> processes, QHash<qint32, Counters> counters, double at)
    {
        QMutexLocker l(&lock);
        table = {std::move(processes), std::move(counters)};
        clock = at;
        for (const Identity& p : table.processes)
            live.insert(p.pid, {p.startTicks, p.executablePath});
    }
    void sample()
    {
        service.refresh();
        ASSERT_TRUE(eventually([this] { return !service.isSampling(); }));
    }
    RunningProcess shown(qint32 pid) const
    {
        for (const RunningProcess& p : service.processes())
            if (p.id == pid)
                return p;
        return {};
    }
};

} // namespace ProcessRigs
