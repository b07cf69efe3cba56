#pragma once

#include "Features/AIUsage/ActiveSession.h"
#include "Features/AIUsage/CodexLimit.h"
#include "Features/AIUsage/PlanLimitFetcher.h"
#include "Features/AIUsage/PlanLimitsAnswer.h"
#include "Features/AIUsage/UsageScanner.h"
#include "Features/AIUsage/UsageTally.h"
#include "Features/AIUsage/UsageSummary.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

class QTimer;

namespace Base {
class QueuedWork;
}

namespace Features::AIUsage {

// What is known of the person's AI coding tools while the program runs.
// Works only while watched: the first watcher scans at once and every 15 s
// after; plan watchers also have the tools asked for their plan limits, at
// most every 300 s on the monotonic clock. GUI thread; scans and plan
// fetches run on their own queues.
class AIUsageService : public QObject {
    Q_OBJECT

public:
    using Fetch = std::function<PlanLimitFetcher::Answers(const std::optional<QString>& path,
                                                          const PlanLimitFetcher::Clock& now)>;
    using PathProvider = std::function<std::optional<QString>()>;

    struct Clocks {
        std::function<QDateTime()> now;
        std::function<int64_t()> monotonicMs;

        static Clocks system();
    };

    struct ClosestLimit {
        AITool tool = AITool::claudeCode;
        PlanWindow window;
        QDateTime observedAt;
    };

    static constexpr int scanIntervalMs = 15000;
    static constexpr int64_t planSpacingMs = 300000;

    // Without `fetch`, plan limits are never asked.
    AIUsageService(UsageScanner::Roots roots, Fetch fetch, Clocks clocks = Clocks::system());
    ~AIUsageService() override;

    void start(bool plans);
    void stop(bool plans);
    void refresh();
    void refreshPlans(bool force);
    // What the scan timer does at each firing.
    void tick();

    // Set once at launch; called on the plan queue, at most until it answers once.
    void setPathProvider(PathProvider provider) { m_pathProvider = std::move(provider); }

    const UsageSummary& summary() const { return m_summary; }
    const QList<CodexLimit>& limits() const { return m_limits; }
    const QList<ActiveSession>& active() const { return m_active; }
    const std::set<AITool>& found() const { return m_found; }
    const std::optional<QDateTime>& lastScan() const { return m_lastScan; }
    bool isScanning() const { return m_isScanning; }
    const std::map<AITool, PlanLimitsAnswer>& plans() const { return m_plans; }
    bool isFetchingPlans() const { return m_isFetchingPlans; }

    // Codex falls back on the windows its session files reported.
    std::optional<PlanLimitsAnswer> planAnswer(AITool tool) const;
    // The known window closest to its limit; Claude Code wins a tie.
    std::optional<ClosestLimit> knownClosestLimit() const;

    bool isTimerRunning() const { return m_timer != nullptr; }
    int64_t watcherCount() const { return m_watchers; }
    int64_t planWatcherCount() const { return m_planWatchers; }
    int64_t planGeneration() const { return m_planGeneration; }

signals:
    // Any published value was set, even to the same value.
    void changed();

private:
    PathProvider m_pathProvider;
    std::shared_ptr<UsageScanner> m_scanner;
    // Used with the scanner, on its queue only.
    std::shared_ptr<UsageTally> m_tally;
    Fetch m_fetch;
    Clocks m_clocks;

    UsageSummary m_summary;
    QList<CodexLimit> m_limits;
    QList<ActiveSession> m_active;
    std::set<AITool> m_found;
    std::optional<QDateTime> m_lastScan;
    bool m_isScanning = false;
    // What the last logged scan read.
    struct Reading {
        qint64 replies = -1;
        qint64 bytesRead = -1;
        qint64 skippedLines = -1;
        bool operator==(const Reading&) const = default;
    };
    Reading m_loggedReading;
    std::map<AITool, PlanLimitsAnswer> m_plans;
    bool m_isFetchingPlans = false;

    std::unique_ptr<QTimer> m_timer;
    int64_t m_watchers = 0;
    int64_t m_planWatchers = 0;
    int64_t m_generation = 0;
    int64_t m_planGeneration = 0;
    std::optional<int64_t> m_lastPlanFetchMs;
    // Not yet asked; asked and nothing; asked and a PATH.
    std::optional<std::optional<QString>> m_resolvedPath;

    // Last: their running pieces end before what they use goes.
    std::unique_ptr<Base::QueuedWork> m_scanWork;
    std::unique_ptr<Base::QueuedWork> m_planWork;
};

} // namespace Features::AIUsage
