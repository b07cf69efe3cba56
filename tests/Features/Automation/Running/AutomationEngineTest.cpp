#include "Features/Automation/Running/AutomationEngine.h"

#include "Core/Settings/SettingsRules.h"
#include "FakeAutomationPerformer.h"
#include "Features/Automation/Rules/AutomationEvent.h"
#include "Features/Automation/AutomationStore.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <climits>

#include <QTemporaryDir>

using namespace Features::Automation;
using A = AutomationAction;
using C = AutomationCondition;
using E = AutomationEvent;
using T = AutomationTrigger;
using Outcome = AutomationRun::Outcome;

namespace {

const QTimeZone engineZone("Europe/Berlin");

// An engine over a temporary folder, settings in memory, a fake performer
// and a clock the test moves.
struct EngineRig {
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults settings;
    Core::SettingsRules rules{settings};
    FakeAutomationPerformer performer;
    QDateTime clock = QDateTime(QDate(2026, 3, 2), QTime(12, 0), engineZone);
    AutomationState state;
    int sourcesCalls = 0;
    std::unique_ptr<AutomationEngine> engine;

    explicit EngineRig(const QList<AutomationRule>& stored = {})
    {
        if (!stored.isEmpty()) {
            AutomationStore store(folder.path());
            store.save(stored);
            store.flush();
        }
        engine = std::make_unique<AutomationEngine>(std::make_unique<AutomationStore>(folder.path()), rules);
        engine->setNow([this] { return clock; });
        engine->setTimeZone(engineZone);
        engine->setPerformer(&performer);
        engine->setStateProvider([this] {
            AutomationState now = state;
            now.now = clock;
            return now;
        });
        engine->setOnSourcesChanged([this] { ++sourcesCalls; });
    }

    void advance(double seconds) { clock = clock.addMSecs(qint64(seconds * 1000)); }
    // Lets the started runs take their steps.
    void settle() { QCoreApplication::processEvents(); QCoreApplication::processEvents(); }
    const AutomationRun& latest() const { return engine->log().first(); }
};

AutomationRule rule(T trigger, QList<A> actions, QList<C> conditions = {}, QList<A> otherwise = {})
{
    return AutomationRule{QUuid::createUuid(), QStringLiteral("Rule"), true, std::move(trigger), std::move(conditions),
                          std::move(actions), std::move(otherwise)};
}

AutomationRule appRule(const QString& app = QStringLiteral("firefox"))
{
    return rule(T::AppLaunched{app, QString()}, {A::SetOutputVolume{30}});
}

E launched(const QString& app = QStringLiteral("firefox"))
{
    return E::AppLaunched{app, QStringLiteral("Firefox")};
}

} // namespace

TEST(AutomationEngine, AnEventRunsTheMatchingRulesStepsWithTheirContext)
{
    EngineRig rig({appRule(), appRule(QStringLiteral("slack"))});
    rig.engine->handle(launched());
    ASSERT_EQ(rig.engine->log().size(), 1);
    EXPECT_EQ(rig.latest().cause, QStringLiteral("When an app opens"));
    EXPECT_EQ(rig.latest().outcome.kind, Outcome::Kind::running);
    rig.settle();
    EXPECT_EQ(rig.performer.performed, QList<A>{A::SetOutputVolume{30}});
    EXPECT_EQ(rig.performer.contexts.first().app, QStringLiteral("Firefox"));
    EXPECT_EQ(rig.latest().outcome,
              Outcome::finished({{QStringLiteral("Set the volume to 30%"), std::nullopt, std::nullopt}}));
}

TEST(AutomationEngine, RunsByHandIgnoreSwitchesPauseAndConditionsButNotProblems)
{
    AutomationRule off = rule(T::Manual{}, {A::AllowSleep{}}, {C::OnBattery{true}}, {A::Wait{0}});
    off.isEnabled = false;
    EngineRig rig({off});
    rig.engine->setEnabled(false);
    rig.engine->fire(off, {}, AutomationRunOrigin::byHand, std::nullopt);
    rig.settle();
    EXPECT_EQ(rig.latest().cause, QStringLiteral("Run by hand"));
    EXPECT_EQ(rig.performer.performed, QList<A>{A::AllowSleep{}});

    const AutomationRule unfinished = rule(T::AppLaunched{}, {A::AllowSleep{}});
    rig.engine->fire(unfinished, {}, AutomationRunOrigin::byHand, std::nullopt);
    EXPECT_EQ(rig.latest().outcome, Outcome::skipped(QStringLiteral("Not finished: choose the app it waits for")));
}

TEST(AutomationEngine, ARuleNeverOverlapsItselfAndIsSpacedTenSeconds)
{
    EngineRig rig({appRule()});
    rig.performer.hold = true;
    rig.engine->handle(launched());
    rig.settle();
    rig.advance(11);
    rig.engine->handle(launched());
    EXPECT_EQ(rig.latest().outcome, Outcome::skipped(QStringLiteral("Still running from the last time")));
    rig.performer.release();
    EXPECT_EQ(rig.engine->log().at(1).outcome.kind, Outcome::Kind::finished);
    rig.performer.hold = false;

    rig.advance(5);
    rig.engine->handle(launched());
    rig.settle();
    rig.advance(5);
    rig.engine->handle(launched());
    EXPECT_EQ(rig.latest().outcome, Outcome::skipped(QStringLiteral("Ran less than 10 seconds ago")));
}

TEST(AutomationEngine, TwentyRunsAMinutePauseEverythingUntilResumed)
{
    QList<AutomationRule> rules;
    for (int index = 0; index < 21; ++index)
        rules.append(appRule(QStringLiteral("app%1").arg(index)));
    EngineRig rig(rules);
    rig.engine->setOnSourcesChanged([&] { ++rig.sourcesCalls; });
    EXPECT_FALSE(rig.engine->neededSources().empty());
    for (int index = 0; index < 20; ++index) {
        rig.engine->handle(launched(QStringLiteral("app%1").arg(index)));
        rig.advance(1);
    }
    rig.settle();
    rig.engine->handle(launched(QStringLiteral("app20")));
    EXPECT_EQ(rig.latest().outcome, Outcome::skipped(QStringLiteral("Paused: too many runs")));
    EXPECT_EQ(rig.engine->pauseReason(),
              QStringLiteral("More than 20 runs in a minute, which looks like two rules setting each other off. Every "
                             "rule is paused until you resume them."));
    EXPECT_TRUE(rig.engine->neededSources().empty());
    const qsizetype entries = rig.engine->log().size();
    rig.engine->handle(launched(QStringLiteral("app1")));
    EXPECT_EQ(rig.engine->log().size(), entries);

    AutomationRule keyword = rule(T::Keyword{QStringLiteral("tr")}, {A::CopyResult{}});
    rig.engine->add(keyword);
    EXPECT_TRUE(rig.engine->keywordRules().isEmpty());
    rig.engine->runKeyword(keyword, QStringLiteral("x"));
    EXPECT_EQ(rig.latest().outcome, Outcome::skipped(QStringLiteral("Paused: too many runs")));

    rig.engine->resume();
    EXPECT_FALSE(rig.engine->pauseReason());
    EXPECT_EQ(rig.engine->keywordRules().size(), 1);
    rig.engine->handle(launched(QStringLiteral("app1")));
    EXPECT_EQ(rig.latest().outcome.kind, Outcome::Kind::running);
}

TEST(AutomationEngine, ConditionsChooseTheStepsOrSkipWithTheirDescription)
{
    const AutomationRule plain = rule(T::Wake{}, {A::AllowSleep{}}, {C::OnBattery{true}});
    const AutomationRule otherwise = rule(T::PowerConnected{}, {A::AllowSleep{}}, {C::OnBattery{true}}, {A::DarkMode{false}});
    EngineRig rig({plain, otherwise});
    rig.engine->handle(E::Wake{});
    EXPECT_EQ(rig.latest().outcome, Outcome::skipped(QStringLiteral("Could not tell whether on battery")));
    rig.state.onBattery = false;
    rig.advance(20);
    rig.engine->handle(E::Wake{});
    EXPECT_EQ(rig.latest().outcome, Outcome::skipped(QStringLiteral("Not on battery")));
    // A skipped run is not counted: the next one is not too soon.
    rig.engine->handle(E::PowerConnected{});
    EXPECT_EQ(rig.latest().cause, QStringLiteral("When power is connected, otherwise: not on battery"));
    rig.settle();
    EXPECT_EQ(rig.performer.performed, QList<A>{A::DarkMode{false}});
    rig.state.onBattery = true;
    rig.engine->handle(E::Wake{});
    EXPECT_EQ(rig.latest().outcome.kind, Outcome::Kind::running);
}

TEST(AutomationEngine, ABatteryRuleFiresOnceAPerCrossingOnBattery)
{
    const AutomationRule low = rule(T::BatteryBelow{20}, {A::Notify{QStringLiteral("{battery}"), QString()}});
    EngineRig rig({low});
    auto read = [&](int percent, bool onBattery = true) {
        rig.advance(11);
        const qsizetype before = rig.engine->log().size();
        rig.engine->handle(E::Battery{percent, onBattery});
        return rig.engine->log().size() > before;
    };
    EXPECT_FALSE(read(19)); // the first reading never fires
    EXPECT_FALSE(read(25));
    EXPECT_FALSE(read(21));
    EXPECT_TRUE(read(19));
    EXPECT_FALSE(read(18));
    EXPECT_FALSE(read(24));
    EXPECT_FALSE(read(25));
    EXPECT_TRUE(read(19));
    EXPECT_FALSE(read(18, false)); // on the adapter: armed again
    EXPECT_FALSE(read(22));
    EXPECT_TRUE(read(19));
    rig.settle();
    EXPECT_EQ(rig.performer.contexts.first().battery, 19);

    // A threshold beyond any level is held to 100 and re-arms without overflow.
    EngineRig extreme({rule(T::BatteryBelow{INT_MAX}, {A::AllowSleep{}})});
    for (int percent : {100, 99, 100, 99}) {
        extreme.advance(11);
        extreme.engine->handle(E::Battery{percent, true});
    }
    EXPECT_EQ(extreme.engine->log().size(), 1);
}

TEST(AutomationEngine, TimeRulesFireAtTheirOwnPlannedMinute)
{
    const AutomationRule nine = rule(T::Time{9, 0, {2, 3, 4, 5, 6}}, {A::AllowSleep{}});
    const AutomationRule anyDay = rule(T::Time{9, 0, {0, 9}}, {A::AllowSleep{}});
    const AutomationRule night = rule(T::Time{2, 30, {}}, {A::AllowSleep{}});
    const AutomationRule unfinished = rule(T::Time{9, 0, {}}, {A::CopyResult{}});
    EngineRig rig({nine, anyDay, night, unfinished});
    // Monday 09:00:40: seconds do not matter.
    rig.engine->handle(E::Clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0, 40), engineZone)});
    ASSERT_EQ(rig.engine->log().size(), 3);
    EXPECT_TRUE(rig.engine->log().first().outcome.reason.startsWith(QStringLiteral("Not finished: ")));
    // Saturday: only the rule for every day.
    rig.engine->clearLog();
    rig.advance(60);
    rig.engine->handle(E::Clock{QDateTime(QDate(2026, 3, 7), QTime(9, 0), engineZone)});
    EXPECT_EQ(rig.engine->log().size(), 2);
    // The day 02:30 does not exist, the night rule fires at 03:00.
    rig.engine->clearLog();
    rig.advance(60);
    rig.engine->handle(E::Clock{QDateTime(QDate(2026, 3, 29), QTime(3, 0), engineZone)});
    ASSERT_EQ(rig.engine->log().size(), 1);
    EXPECT_EQ(rig.latest().ruleID, night.id);
}

TEST(AutomationEngine, ResultsPassFromStepToStep)
{
    EngineRig rig;
    rig.performer.printed.insert(QStringLiteral("weather"), QStringLiteral("https://example.org"));
    rig.performer.printed.insert(QStringLiteral("silent"), QString());
    rig.performer.printed.insert(QStringLiteral("broken"), Base::failure(QStringLiteral("Exited with status 2")));
    const AutomationRule chain = rule(T::Keyword{QStringLiteral("go")},
                                      {A::CopyResult{}, A::RunScriptForResult{QStringLiteral("weather")},
                                       A::OpenResultLink{}, A::RunScriptForResult{QStringLiteral("silent")},
                                       A::ShowResultHUD{}, A::RunScriptForResult{QStringLiteral("broken")},
                                       A::PasteResult{}});
    rig.engine->add(chain);
    ASSERT_EQ(rig.engine->keywordRules().size(), 1);
    rig.engine->runKeyword(chain, QStringLiteral("  hi  "));
    rig.settle();
    using R = AutomationRun::ActionResult;
    const QString nothing = QStringLiteral("Nothing to use: no earlier step produced a result");
    const QList<R> expected{
        {QStringLiteral("Copy the result"), std::nullopt, QStringLiteral("Copied 2 characters")},
        {QStringLiteral("Run weather and wait for its result"), std::nullopt, QStringLiteral("Printed 19 characters")},
        {QStringLiteral("Open the result as a link"), std::nullopt, QStringLiteral("Opened a link of 19 characters")},
        {QStringLiteral("Run silent and wait for its result"), std::nullopt, QStringLiteral("Printed nothing")},
        {QStringLiteral("Show the result in the HUD"), nothing, std::nullopt},
        {QStringLiteral("Run broken and wait for its result"), QStringLiteral("Exited with status 2"), std::nullopt},
        {QStringLiteral("Paste the result into the app in front"), nothing, std::nullopt},
    };
    EXPECT_EQ(rig.latest().outcome, Outcome::finished(expected));
    EXPECT_EQ(rig.performer.scripts.first().second, QStringLiteral("hi"));

    // The keyword alone gives no result; paste never runs from a trigger.
    rig.engine->runKeyword(chain, QStringLiteral("   "));
    rig.settle();
    EXPECT_EQ(rig.latest().outcome.results.first().failure, nothing);
    rig.engine->fire(rule(T::Manual{}, {A::RunScriptForResult{QStringLiteral("weather")}, A::PasteResult{}}), {},
                     AutomationRunOrigin::automatic, std::nullopt);
    rig.settle();
    EXPECT_EQ(rig.latest().outcome.results.last().failure,
              QStringLiteral("Paste only runs when a person starts the rule, never from a trigger"));
}

TEST(AutomationEngine, StepsWithoutAPerformerFailAndWaitsAreClamped)
{
    EngineRig rig;
    rig.engine->setPerformer(nullptr);
    rig.engine->fire(rule(T::Manual{}, {A::Wait{-5}, A::AllowSleep{}, A::Wait{0}}), {}, AutomationRunOrigin::byHand,
                     std::nullopt);
    ASSERT_TRUE(eventually([&] { return rig.latest().outcome.kind == Outcome::Kind::finished; }));
    const QList<AutomationRun::ActionResult>& results = rig.latest().outcome.results;
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results.at(0).failure, std::nullopt);
    EXPECT_EQ(results.at(1).failure, QStringLiteral("Automation is not connected to anything"));
}

TEST(AutomationEngine, KeywordRunsCheckTheSwitchesAndTheLogKeepsAHundred)
{
    AutomationRule keyword = rule(T::Keyword{QStringLiteral("tr")}, {A::AllowSleep{}});
    EngineRig rig({keyword});
    rig.engine->setEnabled(false);
    EXPECT_FALSE(rig.rules.read(AutomationSettings::Declared::enabled));
    EXPECT_TRUE(rig.engine->keywordRules().isEmpty());
    rig.engine->runKeyword(keyword, QString());
    EXPECT_EQ(rig.latest().outcome, Outcome::skipped(QStringLiteral("Automation is off")));
    rig.engine->setEnabled(true);
    keyword.isEnabled = false;
    rig.engine->runKeyword(keyword, QString());
    EXPECT_EQ(rig.latest().outcome, Outcome::skipped(QStringLiteral("Switched off")));

    rig.performer.hold = true;
    keyword.isEnabled = true;
    rig.engine->runKeyword(keyword, QString());
    const QUuid first = rig.latest().id;
    rig.settle();
    for (int index = 0; index < 100; ++index)
        rig.engine->runKeyword(keyword, QString());
    EXPECT_EQ(rig.engine->log().size(), 100);
    EXPECT_NE(rig.engine->log().last().id, first);
    rig.performer.release();
    for (const AutomationRun& run : rig.engine->log())
        EXPECT_NE(run.outcome.kind, Outcome::Kind::finished);
}

TEST(AutomationEngine, RuleChangesSaveSwitchOffProblemsAndReplanSources)
{
    EngineRig rig;
    rig.engine->add(rule(T::AppLaunched{}, {A::AllowSleep{}}));
    EXPECT_FALSE(rig.engine->rules().first().isEnabled);
    EXPECT_EQ(rig.sourcesCalls, 1);
    AutomationRule time = rule(T::Time{7, 0, {}}, {A::AllowSleep{}});
    rig.engine->add(time);
    EXPECT_EQ(rig.engine->neededSources(), std::set<AutomationSource>{AutomationSource::clock});
    time.trigger = T::Wake{};
    rig.engine->update(time);
    EXPECT_EQ(rig.engine->neededSources(), std::set<AutomationSource>{AutomationSource::wake});
    const int calls = rig.sourcesCalls;
    rig.engine->update(rule(T::Wake{}, {A::AllowSleep{}}));
    EXPECT_EQ(rig.sourcesCalls, calls);
    rig.engine->remove(time);
    EXPECT_EQ(rig.engine->rules().size(), 1);
    rig.engine->store().flush();
    EXPECT_EQ(AutomationStore(rig.folder.path()).load(), rig.engine->rules());
    rig.engine->setEnabled(false);
    EXPECT_TRUE(rig.engine->neededSources().empty());
    EXPECT_EQ(rig.sourcesCalls, calls + 2);
}
