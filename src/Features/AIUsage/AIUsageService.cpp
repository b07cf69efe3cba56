#include "Features/AIUsage/AIUsageService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Features/AIUsage/PlanLimitParsing.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QTimeZone>

#include <chrono>

namespace Features::AIUsage {

namespace {

struct AIUsageScanResult {
    UsageScanner::Snapshot snapshot;
    UsageSummary summary;
    int64_t elapsedMs = 0;
};

struct AIUsagePlanResult {
    std::optional<QString> path;
    PlanLimitFetcher::Answers answers;
};

} // namespace

AIUsageService::Clocks AIUsageService::Clocks::system()
{
    return {[] { return QDateTime::currentDateTimeUtc(); },
            [] {
                using namespace std::chrono;
                return int64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
            }};
}

AIUsageService::AIUsageService(UsageScanner::Roots roots, Fetch fetch, Clocks clocks)
    : m_scanner(std::make_shared<UsageScanner>(std::move(roots)))
    , m_tally(std::make_shared<UsageTally>())
    , m_fetch(std::move(fetch))
    , m_clocks(std::move(clocks))
    , m_scanWork(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.aiusage")))
    , m_planWork(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.aiusage.limits")))
{
}

AIUsageService::~AIUsageService()
{
    m_timer.reset();
    m_planWork.reset();
    m_scanWork.reset();
}

void AIUsageService::start(bool plans)
{
    const bool first = m_watchers == 0;
    ++m_watchers;
    if (plans)
        ++m_planWatchers;
    if (first) {
        refresh();
        m_timer = std::make_unique<QTimer>();
        m_timer->setInterval(scanIntervalMs);
        m_timer->setTimerType(Qt::PreciseTimer);
        connect(m_timer.get(), &QTimer::timeout, this, &AIUsageService::tick);
        m_timer->start();
    }
    if (plans && m_planWatchers == 1)
        refreshPlans(false);
}

void AIUsageService::stop(bool plans)
{
    if (plans) {
        m_planWatchers = std::max<int64_t>(0, m_planWatchers - 1);
        if (m_planWatchers == 0)
            ++m_planGeneration; // a fetch still running is dropped when it ends
    }
    m_watchers = std::max<int64_t>(0, m_watchers - 1);
    if (m_watchers == 0)
        m_timer.reset();
}

void AIUsageService::tick()
{
    refresh();
    if (m_planWatchers > 0)
        refreshPlans(false);
}

void AIUsageService::refresh()
{
    if (m_isScanning)
        return;
    m_isScanning = true;
    const int64_t generation = ++m_generation;
    emit changed();
    m_scanWork->run(
        [scanner = m_scanner, tally = m_tally, clock = m_clocks.now] {
            QElapsedTimer elapsed;
            elapsed.start();
            AIUsageScanResult result;
            result.snapshot = scanner->scan(clock());
            const UsageScanner::Snapshot& snapshot = result.snapshot;
            result.summary = tally->follow(snapshot.gathering, snapshot.events, snapshot.appended, clock());
            result.elapsedMs = elapsed.elapsed();
            return result;
        },
        [this, generation](AIUsageScanResult result) {
            if (generation != m_generation)
                return;
            m_summary = std::move(result.summary);
            m_limits = std::move(result.snapshot.limits);
            m_active = std::move(result.snapshot.active);
            m_found = std::move(result.snapshot.found);
            m_lastScan = m_clocks.now();
            m_isScanning = false;
            emit changed();
            // Logged when the reading changes, not at every scan of an open panel.
            const Reading reading{qint64(result.snapshot.events.size()), qint64(result.snapshot.bytesRead),
                                  qint64(result.snapshot.skippedLines)};
            if (reading == m_loggedReading)
                return;
            m_loggedReading = reading;
            Base::Log::app().notice("AI usage: {} replies, {} bytes read in {} ms, {} overlong lines skipped",
                                    Base::pub(reading.replies), Base::pub(reading.bytesRead),
                                    Base::pub(qint64(result.elapsedMs)), Base::pub(reading.skippedLines));
        });
}

void AIUsageService::refreshPlans(bool force)
{
    if (!m_fetch || m_isFetchingPlans)
        return;
    const int64_t nowMs = m_clocks.monotonicMs();
    if (!force && m_lastPlanFetchMs && nowMs - *m_lastPlanFetchMs < planSpacingMs)
        return;
    m_isFetchingPlans = true;
    m_lastPlanFetchMs = nowMs;
    const int64_t generation = ++m_planGeneration;
    emit changed();
    const PathProvider provider = m_pathProvider;
    const auto resolved = m_resolvedPath;
    m_planWork->run(
        [provider, resolved, fetch = m_fetch, clock = m_clocks.now] {
            AIUsagePlanResult result;
            if (resolved)
                result.path = *resolved;
            else if (provider)
                result.path = provider();
            result.answers = fetch(result.path, clock);
            return result;
        },
        [this, generation, hadProvider = bool(provider)](AIUsagePlanResult result) {
            if (!m_resolvedPath && hadProvider)
                m_resolvedPath = result.path;
            m_isFetchingPlans = false;
            if (generation == m_planGeneration && m_planWatchers > 0)
                m_plans = std::move(result.answers);
            else
                m_lastPlanFetchMs.reset();
            emit changed();
        });
}

std::optional<PlanLimitsAnswer> AIUsageService::planAnswer(AITool tool) const
{
    const auto stored = m_plans.find(tool);
    const bool hasLimits = stored != m_plans.end() && stored->second.hasLimits();
    if (tool == AITool::codex && !hasLimits) {
        if (auto fallback = PlanLimitParsing::records(m_limits))
            return PlanLimitsAnswer::of(std::move(*fallback));
    }
    if (stored == m_plans.end())
        return std::nullopt;
    return stored->second;
}

std::optional<AIUsageService::ClosestLimit> AIUsageService::knownClosestLimit() const
{
    std::optional<ClosestLimit> closest;
    for (AITool tool : allAITools) {
        const auto answer = planAnswer(tool);
        if (!answer || !answer->hasLimits() || answer->limits->windows.isEmpty())
            continue;
        const PlanWindow* fullest = nullptr;
        for (const PlanWindow& window : answer->limits->windows) {
            if (!fullest || window.usedPercent > fullest->usedPercent)
                fullest = &window;
        }
        if (!closest || fullest->usedPercent > closest->window.usedPercent)
            closest = ClosestLimit{tool, *fullest, answer->limits->observedAt};
    }
    return closest;
}

} // namespace Features::AIUsage
