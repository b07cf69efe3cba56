#include "Features/Processes/GpuBusy.h"
#include "Features/Processes/ProcessService.h"

#include <gtest/gtest.h>

using Features::Processes::GpuBusy;
using Platform::DrmClientTimes;

TEST(GpuBusy, TheBusiestEngineOfTheClientsSeenTwice)
{
    const DrmClientTimes a{"dev/1", {{"render", 1'000'000'000}, {"video", 0}}, {{"video", 2}}};
    const DrmClientTimes aLater{"dev/1", {{"render", 2'000'000'000}, {"video", 3'000'000'000}}, {{"video", 2}}};
    const DrmClientTimes b{"dev/2", {{"render", 0}}, {}};
    const DrmClientTimes bLater{"dev/2", {{"render", 500'000'000}}, {}};
    const DrmClientTimes aRestarted{"dev/1", {{"render", 10}}, {}};
    const struct {
        const char* what;
        QList<DrmClientTimes> before, after;
        double seconds;
        std::optional<double> percent;
    } cases[] = {
        {"render half of two seconds; video three of four engine-seconds", {a}, {aLater}, 2, 75},
        {"two clients' render time added up", {a, b}, {aLater, bLater}, 4, 37.5},
        {"at most all of it", {b}, {DrmClientTimes{"dev/2", {{"render", 9'000'000'000}}, {}}}, 1, 100},
        {"idle", {b}, {b}, 2, 0},
        {"a client new since", {}, {aLater}, 2, std::nullopt},
        {"a count that went back", {a}, {aRestarted}, 2, std::nullopt},
        {"too soon to tell", {a}, {aLater}, 0.01, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GpuBusy::percent(c.before, c.after, c.seconds), c.percent) << c.what;
}

TEST(GpuBusy, ASampleMeasuresOnlyTheWatchedProcessAgainstItsLastReading)
{
    using Features::Processes::ProcessService;
    ProcessService::Sample sample;
    sample.takenAt = 12;
    for (const qint32 pid : {40, 41}) {
        Platform::ProcessTable::Identity identity;
        identity.pid = pid;
        sample.table.processes.append(identity);
    }
    sample.gpuPid = 40;
    sample.gpu = {DrmClientTimes{"dev/1", {{"gfx", 1'000'000'000}}, {}}};
    ProcessService::Baseline baseline;
    baseline.countersAt = 10;
    baseline.gpuPid = 40;
    baseline.gpuAt = 10;
    baseline.gpu = {DrmClientTimes{"dev/1", {{"gfx", 0}}, {}}};

    QList<Features::Processes::RunningProcess> built = ProcessService::build(sample, baseline, {}, 0);
    EXPECT_EQ(built[0].gpuPercent, 50.0);
    EXPECT_EQ(built[1].gpuPercent, std::nullopt);
    baseline.gpuPid = 41; // the selection moved: a first reading only
    built = ProcessService::build(sample, baseline, {}, 0);
    EXPECT_EQ(built[0].gpuPercent, std::nullopt);
}
