#include "Features/AIUsage/AIUsageService.h"

#include "Platform/Fake/FakeBackends.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

using namespace Features::AIUsage;

namespace {

// A service over a temporary home, with clocks and a plan fetch the test drives.
struct ServiceBench {
    QTemporaryDir home;
    QDateTime now = QDateTime::currentDateTimeUtc();
    int64_t monotonicMs = 1000000;
    std::shared_ptr<std::atomic<int>> fetches = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<QSemaphore> gate; // when set, each fetch waits for a release
    PlanLimitFetcher::Answers answers;
    std::unique_ptr<AIUsageService> service;

    explicit ServiceBench(bool withFetch = true)
    {
        QDir(home.path()).mkpath(".codex/sessions");
        AIUsageService::Fetch fetch;
        if (withFetch) {
            fetch = [this](const std::optional<QString>&, const PlanLimitFetcher::Clock&) {
                ++*fetches;
                if (gate)
                    gate->acquire();
                return answers;
            };
        }
        service = std::make_unique<AIUsageService>(
            UsageScanner::Roots{home.path() + "/.claude/projects", home.path() + "/.codex/sessions"}, fetch,
            AIUsageService::Clocks{[this] { return now; }, [this] { return monotonicMs; }});
    }
    ~ServiceBench()
    {
        if (gate)
            gate->release(100);
    }
    bool settled()
    {
        return eventually([&] { return !service->isScanning() && !service->isFetchingPlans(); });
    }
    void codexLimits(const QByteArray& windows)
    {
        QFile file(home.path() + "/.codex/sessions/l.jsonl");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"timestamp":")" + now.toString(Qt::ISODate).toUtf8()
                   + R"(","payload":{"type":"token_count","rate_limits":)" + windows + "}}\n");
    }
};

PlanLimits serviceLimits(AITool tool, double percent, const QString& title = "5 hour window")
{
    return {tool, std::nullopt, {{title, percent, std::nullopt}}, QDateTime::currentDateTimeUtc(), PlanLimits::Source::cli};
}

} // namespace

TEST(AIUsageService, WatchersScanAndTime)
{
    ServiceBench bench;
    AIUsageService& service = *bench.service;
    service.start(false);
    EXPECT_TRUE(service.isScanning());
    EXPECT_TRUE(service.isTimerRunning());
    ASSERT_TRUE(bench.settled());
    EXPECT_TRUE(service.lastScan());
    EXPECT_EQ(service.found(), std::set<AITool>{AITool::codex});
    service.start(false);
    EXPECT_FALSE(service.isScanning()); // a second watcher adds no scan
    EXPECT_EQ(*bench.fetches, 0);

    service.start(true); // a plan watcher joining scan watchers fetches at once
    EXPECT_TRUE(service.isFetchingPlans());
    ASSERT_TRUE(bench.settled());
    service.start(true);
    EXPECT_FALSE(service.isFetchingPlans());
    EXPECT_EQ(*bench.fetches, 1);

    for (int i = 0; i < 3; ++i)
        service.stop(i == 0);
    EXPECT_TRUE(service.isTimerRunning());
    service.stop(true);
    EXPECT_FALSE(service.isTimerRunning());
    EXPECT_EQ(service.watcherCount(), 0);

    // An unmatched stop leaves the counts at 0 and still voids running fetches.
    const int64_t generation = service.planGeneration();
    service.stop(true);
    EXPECT_EQ(service.planWatcherCount(), 0);
    EXPECT_EQ(service.watcherCount(), 0);
    EXPECT_EQ(service.planGeneration(), generation + 1);
}

// A panel left open scans every few seconds; the log has a line when the
// reading changes, not one per scan.
TEST(AIUsageService, LogsAReadingWhenItChanges)
{
    ServiceBench bench;
    Platform::Fake::FakeLogSink& log = Platform::Fake::FakeBackends::installed().fakeLogSink();
    log.clear();
    const auto logged = [&log] {
        return int(log.messages().filter(QStringLiteral("AI usage: ")).size());
    };
    for (int scan = 0; scan < 3; ++scan) {
        bench.service->refresh();
        ASSERT_TRUE(bench.settled());
    }
    EXPECT_EQ(logged(), 1) << log.messages().join(u'\n').toStdString();
    bench.codexLimits(R"({"primary":{"used_percent":12,"window_minutes":300}})");
    bench.service->refresh();
    ASSERT_TRUE(bench.settled());
    EXPECT_EQ(logged(), 2) << "the new lines were read";
}

TEST(AIUsageService, PlanFetchesAreSpacedOnTheMonotonicClock)
{
    ServiceBench bench;
    AIUsageService& service = *bench.service;
    service.start(true);
    ASSERT_TRUE(bench.settled());
    service.stop(true);
    ASSERT_EQ(*bench.fetches, 1);

    bench.now = bench.now.addDays(-3); // the wall clock set back changes nothing
    bench.monotonicMs += 299000;
    service.start(true);
    EXPECT_FALSE(service.isFetchingPlans());
    bench.monotonicMs += 1000;
    service.tick();
    EXPECT_TRUE(service.isFetchingPlans());
    ASSERT_TRUE(bench.settled());
    EXPECT_EQ(*bench.fetches, 2);
    service.stop(true);
}

TEST(AIUsageService, AFetchOutlivingItsWatcherIsDropped)
{
    ServiceBench bench;
    AIUsageService& service = *bench.service;
    bench.answers[AITool::claudeCode] = PlanLimitsAnswer::of(serviceLimits(AITool::claudeCode, 10));
    service.start(true);
    ASSERT_TRUE(bench.settled());
    ASSERT_TRUE(service.planAnswer(AITool::claudeCode));

    bench.gate = std::make_shared<QSemaphore>(0);
    bench.answers[AITool::claudeCode] = PlanLimitsAnswer::none("gone");
    service.refreshPlans(true);
    service.stop(true);
    bench.gate->release();
    ASSERT_TRUE(bench.settled());
    EXPECT_TRUE(service.planAnswer(AITool::claudeCode)->hasLimits()); // the old answer stays
    service.start(true); // no wait for the spacing: the dropped fetch did not count
    EXPECT_TRUE(service.isFetchingPlans());
    bench.gate->release();
    ASSERT_TRUE(bench.settled());
    EXPECT_EQ(*service.planAnswer(AITool::claudeCode), PlanLimitsAnswer::none("gone"));
    service.stop(true);
}

TEST(AIUsageService, AnswersFallbacksAndTheClosestLimit)
{
    ServiceBench bench;
    AIUsageService& service = *bench.service;
    bench.codexLimits(R"({"primary":{"used_percent":80,"window_minutes":300}})");
    bench.answers[AITool::codex] = PlanLimitsAnswer::none("Codex did not report limits.");
    service.start(false);
    ASSERT_TRUE(bench.settled());
    EXPECT_FALSE(service.planAnswer(AITool::claudeCode)); // Claude Code never falls back
    auto codex = service.planAnswer(AITool::codex);
    ASSERT_TRUE(codex && codex->limits);
    EXPECT_EQ(codex->limits->source, PlanLimits::Source::records);

    bench.answers[AITool::claudeCode] = PlanLimitsAnswer::of(serviceLimits(AITool::claudeCode, 80));
    service.start(true);
    ASSERT_TRUE(bench.settled());
    auto closest = service.knownClosestLimit();
    ASSERT_TRUE(closest);
    EXPECT_EQ(closest->tool, AITool::claudeCode); // a tie goes to Claude Code

    bench.answers[AITool::codex] = PlanLimitsAnswer::of(serviceLimits(AITool::codex, 81, "7 day window"));
    service.refreshPlans(true);
    ASSERT_TRUE(bench.settled());
    closest = service.knownClosestLimit();
    ASSERT_TRUE(closest);
    EXPECT_EQ(closest->tool, AITool::codex);
    EXPECT_EQ(closest->window.title, "7 day window");
    EXPECT_EQ(service.planAnswer(AITool::codex)->limits->source, PlanLimits::Source::cli); // its own answer wins

    bench.answers[AITool::codex] = PlanLimitsAnswer::of({AITool::codex, std::nullopt, {}, bench.now, PlanLimits::Source::cli});
    bench.answers[AITool::claudeCode] = PlanLimitsAnswer::none("no");
    service.refreshPlans(true);
    ASSERT_TRUE(bench.settled());
    EXPECT_FALSE(service.knownClosestLimit()); // empty windows give no candidate
    service.stop(true);
    service.stop(false);
}

TEST(AIUsageService, ThePathIsLearntOnce)
{
    ServiceBench bench;
    AIUsageService& service = *bench.service;
    service.start(true); // before any provider: left unresolved
    ASSERT_TRUE(bench.settled());
    auto asked = std::make_shared<std::atomic<int>>(0);
    service.setPathProvider([asked]() -> std::optional<QString> {
        ++*asked;
        return std::nullopt;
    });
    for (int i = 0; i < 3; ++i) {
        service.refreshPlans(true);
        ASSERT_TRUE(bench.settled());
    }
    EXPECT_EQ(*asked, 1); // nothing, once learnt, stays nothing
    service.stop(true);
}

TEST(AIUsageService, WithoutAFetcherNoPlansAreAsked)
{
    ServiceBench bench(false);
    bench.service->start(true);
    EXPECT_FALSE(bench.service->isFetchingPlans());
    ASSERT_TRUE(bench.settled());
    bench.service->stop(true);
}
