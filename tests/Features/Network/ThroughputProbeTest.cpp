#include "Features/Network/SpeedTestServer.h"
#include "Features/Network/ThroughputProbe.h"
#include "Support/Eventually.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>

using namespace Features::Network;

namespace {

// A short phase: its figures are only checked for having moved.
const ThroughputProbe::Phase shortDownload{ThroughputProbe::Direction::download, 2, 0.1, 0.5};

struct PhaseOutcome {
    std::atomic<int> samples{0};
    std::atomic<bool> done{false};
    std::atomic<double> rate{-1};

    std::function<void(double)> onSample()
    {
        return [this](double) { ++samples; };
    }
    std::function<void(double)> onDone()
    {
        return [this](double value) {
            rate = value;
            done = true;
        };
    }
};

} // namespace

TEST(ThroughputProbe, DownloadsAndUploadsKeepTheirStreamsGoingAndReportLiveRates)
{
    SpeedTestServer server;
    ThroughputProbe probe(server.url());
    PhaseOutcome download;
    probe.measure(shortDownload, download.onSample(), download.onDone());
    ASSERT_TRUE(eventually([&] { return download.done.load(); }, 5000));
    EXPECT_GT(download.rate, 0);
    EXPECT_GE(download.samples, 1);
    EXPECT_EQ(server.requests.first().target, "/__down?bytes=50000000");

    PhaseOutcome upload;
    probe.measure({ThroughputProbe::Direction::upload, 2, 0.1, 0.5}, upload.onSample(), upload.onDone());
    ASSERT_TRUE(eventually([&] { return upload.done.load(); }, 5000));
    EXPECT_GT(upload.rate, 0);
    // What the probe counted as sent reaches the server in its own time.
    EXPECT_TRUE(eventually([&] { return server.bytesReceived > 0; }));
    // A download request sent just before its deadline may still arrive
    // after the upload's, so the upload's are looked for, not the last one.
    EXPECT_TRUE(std::any_of(server.requests.cbegin(), server.requests.cend(),
                            [](const auto& request) { return request.method == "POST"; }));
}

TEST(ThroughputProbe, FailingTransfersAreReplacedUntilTheDeadlineAndNoneAfter)
{
    SpeedTestServer server;
    server.failingStatus = 500;
    ThroughputProbe probe(server.url());
    PhaseOutcome phase;
    probe.measure(shortDownload, phase.onSample(), phase.onDone());
    ASSERT_TRUE(eventually([&] { return phase.done.load(); }, 5000));
    EXPECT_EQ(phase.rate, 0);
    EXPECT_GT(server.requests.size(), 2);
    // Requests sent just before the deadline may still be arriving; after
    // that, nothing new may start.
    eventually([] { return false; }, 100);
    const qsizetype afterDeadline = server.requests.size();
    eventually([] { return false; }, 200);
    EXPECT_EQ(server.requests.size(), afterDeadline);
}

TEST(ThroughputProbe, StopEndsAPhaseAtOnceAndAnotherPhaseStartsAfresh)
{
    SpeedTestServer server;
    ThroughputProbe probe(server.url());
    probe.stop();
    probe.stop();
    PhaseOutcome stopped;
    probe.measure({ThroughputProbe::Direction::download, 2, 5, 30}, stopped.onSample(), stopped.onDone());
    ASSERT_TRUE(eventually([&] { return !server.requests.isEmpty(); }));
    probe.stop();
    ASSERT_TRUE(eventually([&] { return stopped.done.load(); }, 2000));
    EXPECT_EQ(stopped.rate, 0); // stopped inside its warm-up

    PhaseOutcome again;
    probe.measure(shortDownload, again.onSample(), again.onDone());
    ASSERT_TRUE(eventually([&] { return again.done.load(); }, 5000));
    EXPECT_GT(again.rate, 0);
}

TEST(ThroughputProbe, TheRateOfAWindowNeedsBytesAndTime)
{
    EXPECT_EQ(ThroughputProbe::rate(100, 1100, 0.5), 2000);
    EXPECT_EQ(ThroughputProbe::rate(100, 50, 1), 0);
    EXPECT_EQ(ThroughputProbe::rate(0, 1000, 0), 0);
    EXPECT_EQ(ThroughputProbe::rate(0, 1000, -1), 0);
}
