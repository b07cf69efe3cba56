// The automation engine with 1,000 rules, 100 of them keyword rules:
// handle() of an app event that starts none of them, beside a bare loop over
// the same bundle ids (goal: at most 0.1 ms and 20 times the loop); an event
// from a source to the performer's first step, beside a bare queued call
// (goal: p99 at most 5 ms); and the rule file loaded and saved, beside
// `jq .` on the same file (goal: no slower).
#include "Core/Settings/SettingsRules.h"
#include "Features/Automation/Running/AutomationEngine.h"
#include "Features/Automation/Rules/AutomationEvent.h"
#include "Features/Automation/Running/AutomationPerformer.h"
#include "Features/Automation/Rules/AutomationRuleFile.h"
#include "Features/Automation/AutomationStore.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Support/PairedRuns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace Features::Automation;

namespace {

constexpr int ruleCount = 1000;
constexpr int keywordRules = 100;

QList<AutomationRule> benchRules()
{
    QList<AutomationRule> rules;
    for (int index = 0; index < ruleCount; ++index) {
        AutomationRule rule{QUuid::createUuid(), QStringLiteral("Rule %1").arg(index), true, AutomationTrigger::Manual{},
                            {AutomationCondition::OnBattery{true}},
                            {AutomationAction::SetOutputVolume{30}, AutomationAction::Notify{QStringLiteral("{app}"), QStringLiteral("opened")}},
                            {}};
        if (index < keywordRules)
            rule.trigger = AutomationTrigger::Keyword{QStringLiteral("kw%1").arg(index)};
        else
            rule.trigger = AutomationTrigger::AppLaunched{QStringLiteral("org.example.app%1").arg(index), QStringLiteral("App %1").arg(index)};
        rules.append(rule);
    }
    return rules;
}

class BenchPerformer : public AutomationPerformer {
public:
    std::function<void()> performed;
    void perform(const AutomationAction&, const AutomationContext&, Done done) override
    {
        if (performed)
            performed();
        done({});
    }
    void runForResult(const QString&, const std::optional<QString>&, Printed done) override { done(QString()); }
    void use(const QString&, const AutomationAction&, Done done) override { done({}); }
};

struct BenchEngine {
    QTemporaryDir folder;
    Platform::Linux::FileUserDefaults settings{folder.path() + QStringLiteral("/settings.plist")};
    Core::SettingsRules rules{settings};
    std::unique_ptr<AutomationEngine> engine;
    BenchEngine()
    {
        AutomationStore store(folder.path());
        store.save(benchRules());
        store.flush();
        engine = std::make_unique<AutomationEngine>(std::make_unique<AutomationStore>(folder.path()), rules);
    }
    QString file() const { return folder.filePath(QStringLiteral("automation-rules.json")); }
};

} // namespace

static void AutomationHandleAppEventBesideBareLoop(benchmark::State& state)
{
    BenchEngine bench;
    const AutomationEvent event = AutomationEvent::AppLaunched{QStringLiteral("org.example.none"), QStringLiteral("None")};
    QStringList ids;
    for (const AutomationRule& rule : bench.engine->rules())
        if (const auto* app = rule.trigger.as<AutomationTrigger::AppLaunched>())
            ids.append(app->desktopID);
    constexpr int calls = 2000;
    int found = 0;
    const auto ours = [&] { return Bench::timeInProcess([&] { for (int call = 0; call < calls; ++call) bench.engine->handle(event); }); };
    const auto loop = [&]() -> std::optional<Bench::RunCost> {
        return Bench::timeInProcess([&] {
            for (int call = 0; call < calls; ++call)
                for (const QString& id : std::as_const(ids))
                    found += id == QLatin1String("org.example.none");
        });
    };
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, loop);
    benchmark::DoNotOptimize(found);
    const double perCall = Bench::medianOf(pairs.column(pairs.ours, &Bench::RunCost::wallSeconds)) / calls;
    Bench::reportPairs("Automation handle() of an app event, 1,000 rules", "bare loop over the ids", pairs,
                       {20, std::nullopt, "time <= 20x the bare loop"}, "warm");
    Bench::reportFigure("Automation handle() of an app event, per call", perCall,
                        Bench::medianOf(pairs.column(pairs.ours, &Bench::RunCost::cpuSeconds)) / calls, 1e-4, "",
                        "<= 0.1 ms", "warm");
}
BENCHMARK(AutomationHandleAppEventBesideBareLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void AutomationEventToPerformerBesideQueuedCall(benchmark::State& state)
{
    BenchEngine bench;
    BenchPerformer performer;
    bench.engine->setPerformer(&performer);
    bench.engine->setStateProvider([] { return AutomationState{true, std::nullopt, {}, {}, QDateTime::currentDateTime()}; });
    std::vector<double> ours;
    std::vector<double> anchor;
    QElapsedTimer clock;
    bool arrived = false;
    performer.performed = [&] { arrived = true; };
    for (auto _ : state) {
        for (int run = 0; run < 200; ++run) {
            // Each run its own rule, so the run guard stays out of the way.
            const AutomationRule& rule = bench.engine->rules().at(keywordRules + run % 15);
            const auto* app = rule.trigger.as<AutomationTrigger::AppLaunched>();
            arrived = false;
            clock.start();
            bench.engine->handle(AutomationEvent::AppLaunched{app->desktopID, app->name});
            while (!arrived)
                QCoreApplication::processEvents();
            ours.push_back(double(clock.nsecsElapsed()) / 1e9);
            bench.engine->resume();
            bench.engine->clearLog();

            bool queued = false;
            clock.start();
            QTimer::singleShot(0, [&queued] { queued = true; });
            while (!queued)
                QCoreApplication::processEvents();
            anchor.push_back(double(clock.nsecsElapsed()) / 1e9);
        }
    }
    std::sort(ours.begin(), ours.end());
    std::sort(anchor.begin(), anchor.end());
    const auto p99 = [](const std::vector<double>& values) { return values.at(values.size() * 99 / 100); };
    Bench::reportFigure("Automation fake source event to fake performer, p99", p99(ours), 0, 5e-3,
                        "bare queued call p99 " + Bench::duration(p99(anchor)), "p99 <= 5 ms", "warm");
}
BENCHMARK(AutomationEventToPerformerBesideQueuedCall)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void AutomationFileLoadAndSaveBesideJq(benchmark::State& state)
{
    BenchEngine bench;
    AutomationStore store(bench.folder.path());
    bool whole = true;
    const auto ours = [&] {
        return Bench::timeInProcess([&] {
            const QList<AutomationRule> rules = store.load();
            whole = whole && rules.size() == ruleCount;
            store.save(rules);
            store.flush();
        });
    };
    const auto jq = [&] { return Bench::timeProgram(QStringLiteral("/usr/bin/jq"), {QStringLiteral("."), bench.file()}); };
    ours();
    jq();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, jq);
    if (!whole) {
        state.SkipWithError("the rules did not read back whole");
        return;
    }
    Bench::reportPairs("Automation rule file load and save, 1,000 rules", "jq", pairs, {1, std::nullopt, "time <= jq ."},
                       "warm");
}
BENCHMARK(AutomationFileLoadAndSaveBesideJq)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
