#include "Features/Automation/Running/AutomationEngine.h"

#include "Base/Log/Log.h"
#include "Base/Text/Graphemes.h"
#include "Base/Text/WebLink.h"
#include "Features/Automation/Rules/AutomationEvent.h"
#include "Features/Automation/AutomationLogic.h"
#include "Features/Automation/Running/AutomationPerformer.h"
#include "Features/Automation/AutomationStore.h"

#include <QTimer>

#include <algorithm>

namespace Features::Automation {

namespace {

QString automationEngineCharacters(const QString& text)
{
    const qsizetype count = Base::Graphemes::count(text);
    return count == 1 ? QStringLiteral("1 character") : QStringLiteral("%1 characters").arg(count);
}

QString automationEngineLowerFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text.at(0).toLower();
    return text;
}

QString automationEngineVerb(AutomationAction::Kind kind)
{
    switch (kind) {
    case AutomationAction::Kind::copyResult: return QStringLiteral("Copied");
    case AutomationAction::Kind::openResultLink: return QStringLiteral("Opened a link of");
    case AutomationAction::Kind::pasteResult: return QStringLiteral("Pasted");
    default: return QStringLiteral("Showed");
    }
}

std::optional<AutomationSource> automationEngineSourceOf(const AutomationTrigger& trigger)
{
    using K = AutomationTrigger::Kind;
    switch (trigger.kind()) {
    case K::appLaunched:
    case K::appQuit: return AutomationSource::apps;
    case K::wifiJoined:
    case K::wifiLeft: return AutomationSource::wifi;
    case K::batteryBelow:
    case K::powerConnected:
    case K::powerDisconnected: return AutomationSource::power;
    case K::displayConnected:
    case K::displayDisconnected: return AutomationSource::displays;
    case K::portOpened: return AutomationSource::ports;
    case K::time: return AutomationSource::clock;
    case K::wake: return AutomationSource::wake;
    case K::manual:
    case K::keyword: return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

struct AutomationEngine::RunState {
    QUuid runID;
    QUuid ruleID;
    QList<AutomationAction> steps;
    AutomationContext context;
    AutomationRunOrigin origin = AutomationRunOrigin::automatic;
    std::optional<QString> result;
    QList<AutomationRun::ActionResult> results;
    qsizetype next = 0;
};

AutomationEngine::AutomationEngine(std::unique_ptr<AutomationStore> store, Core::SettingsRules& settings, QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_settings(settings)
    , m_zone(QTimeZone::systemTimeZone())
{
    m_rules = m_store->load();
}

AutomationEngine::~AutomationEngine() = default;

QDateTime AutomationEngine::now() const
{
    return m_now ? m_now() : QDateTime::currentDateTime();
}

bool AutomationEngine::isEnabled() const
{
    return m_settings.isEnabled();
}

void AutomationEngine::setEnabled(bool on)
{
    m_settings.setEnabled(on);
    emit enabledChanged();
    sourcesChanged();
}

void AutomationEngine::clearLog()
{
    m_log.clear();
    emit logChanged();
}

std::set<AutomationSource> AutomationEngine::neededSources() const
{
    std::set<AutomationSource> needed;
    if (!isEnabled() || m_pauseReason)
        return needed;
    for (const AutomationRule& rule : m_rules) {
        if (!rule.isEnabled || rule.problem(m_rules))
            continue;
        if (const std::optional<AutomationSource> source = automationEngineSourceOf(rule.trigger))
            needed.insert(*source);
    }
    return needed;
}

void AutomationEngine::handle(const AutomationEvent& event)
{
    if (!isEnabled() || m_pauseReason)
        return;
    const QList<AutomationRule> rules = m_rules;
    if (const auto* clock = event.as<AutomationEvent::Clock>()) {
        handleClock(clock->date, rules);
        return;
    }
    if (const auto* battery = event.as<AutomationEvent::Battery>()) {
        handleBattery(battery->percent, battery->onBattery, rules);
        return;
    }
    // Matching first: it is cheap, and a rule's problem (a keyword's clash
    // looks at every rule) is asked only of the few that match.
    for (const AutomationRule& rule : rules) {
        // A run that hit the limit paused everything, the rest of this event too.
        if (m_pauseReason)
            break;
        if (!rule.isEnabled)
            continue;
        const std::optional<AutomationContext> context = AutomationLogic::match(rule.trigger, event);
        if (context && !rule.problem(m_rules))
            fire(rule, *context, AutomationRunOrigin::automatic, std::nullopt);
    }
}

// A rule fires at the planned minute when that minute is its own next time,
// so a stored weekday out of range, or a wall time a clock change skips,
// fires exactly when it was planned.
void AutomationEngine::handleClock(const QDateTime& planned, const QList<AutomationRule>& rules)
{
    const qint64 ms = planned.toMSecsSinceEpoch();
    const QDateTime minute = QDateTime::fromMSecsSinceEpoch(ms - ((ms % 60000) + 60000) % 60000, m_zone);
    for (const AutomationRule& rule : rules) {
        const auto* time = rule.trigger.as<AutomationTrigger::Time>();
        if (m_pauseReason)
            break;
        if (!rule.isEnabled || !time)
            continue;
        const std::optional<QDateTime> due =
            AutomationLogic::nextFire(minute.addSecs(-1), time->hour, time->minute, time->weekdays, m_zone);
        if (due && *due == minute)
            fire(rule, {}, AutomationRunOrigin::automatic, std::nullopt);
    }
}

void AutomationEngine::handleBattery(int percent, bool onBattery, const QList<AutomationRule>& rules)
{
    for (const AutomationRule& rule : rules) {
        const auto* below = rule.trigger.as<AutomationTrigger::BatteryBelow>();
        if (!rule.isEnabled || !below)
            continue;
        // The file may hold any number; a level is 0 .. 100.
        const int threshold = std::clamp(below->percent, 0, 100);
        const auto entry = m_batteryArmed.constFind(rule.id);
        bool fires = false;
        bool armed = true;
        if (!onBattery)
            armed = true;
        else if (entry != m_batteryArmed.constEnd() && !*entry)
            armed = percent >= threshold + 5;
        else if (!m_lastBattery)
            armed = percent >= threshold;
        else {
            fires = *m_lastBattery >= threshold && percent < threshold;
            armed = !fires;
        }
        m_batteryArmed.insert(rule.id, armed);
        if (fires) {
            AutomationContext context;
            context.battery = percent;
            fire(rule, context, AutomationRunOrigin::automatic, std::nullopt);
        }
    }
    m_lastBattery = percent;
}

void AutomationEngine::fire(const AutomationRule& rule, const AutomationContext& context, AutomationRunOrigin origin,
                            const std::optional<QString>& input)
{
    AutomationRun run{QUuid::createUuid(), now(), rule.id, rule.name, QString(), AutomationRun::Outcome::running()};
    switch (origin) {
    case AutomationRunOrigin::byHand: run.cause = QStringLiteral("Run by hand"); break;
    case AutomationRunOrigin::keyword: run.cause = QStringLiteral("Keyword typed"); break;
    case AutomationRunOrigin::automatic: run.cause = rule.trigger.summary(); break;
    }
    if (const std::optional<QString> problem = rule.problem(m_rules)) {
        skip(run, QStringLiteral("Not finished: ") + automationEngineLowerFirst(*problem));
        return;
    }
    if (m_running.contains(rule.id)) {
        skip(run, QStringLiteral("Still running from the last time"));
        return;
    }
    QList<AutomationAction> steps = rule.actions;
    if (origin == AutomationRunOrigin::keyword) {
        if (!isEnabled())
            return skip(run, QStringLiteral("Automation is off"));
        if (m_pauseReason)
            return skip(run, QStringLiteral("Paused: too many runs"));
        if (!rule.isEnabled)
            return skip(run, QStringLiteral("Switched off"));
    } else if (origin == AutomationRunOrigin::automatic) {
        switch (m_runGuard.peek(rule.id, run.date)) {
        case AutomationRunGuard::Verdict::tooSoon:
            return skip(run, QStringLiteral("Ran less than %1 seconds ago").arg(AutomationRunGuard::spacingSeconds));
        case AutomationRunGuard::Verdict::tooMany:
            m_pauseReason = QStringLiteral("More than %1 runs in a minute, which looks like two rules setting each other "
                                           "off. Every rule is paused until you resume them.")
                                .arg(AutomationRunGuard::limit);
            skip(run, QStringLiteral("Paused: too many runs"));
            Base::Log::automation().error("Automation paused: run limit reached");
            emit pauseChanged();
            sourcesChanged();
            return;
        case AutomationRunGuard::Verdict::allowed: break;
        }
    }
    if (origin != AutomationRunOrigin::byHand) {
        const AutomationState state = m_stateProvider ? m_stateProvider() : AutomationState{{}, {}, {}, {}, run.date};
        for (const AutomationCondition& condition : rule.conditions) {
            const bool unknown = (condition.as<AutomationCondition::OnBattery>() && !state.onBattery)
                                 || (condition.as<AutomationCondition::WifiIs>() && !state.network);
            if (unknown)
                return skip(run, QStringLiteral("Could not tell whether ") + condition.summary());
        }
        const auto unmet = std::find_if(rule.conditions.cbegin(), rule.conditions.cend(), [&](const auto& condition) {
            return !AutomationLogic::isMet(condition, state, m_zone);
        });
        if (unmet != rule.conditions.cend()) {
            if (rule.otherwiseActions.isEmpty())
                return skip(run, QStringLiteral("Not ") + unmet->summary());
            steps = rule.otherwiseActions;
            run.id = QUuid::createUuid();
            run.cause += QStringLiteral(", otherwise: not ") + unmet->summary();
        }
    }
    if (origin == AutomationRunOrigin::automatic)
        m_runGuard.count(rule.id, run.date);
    append(run);
    m_running.insert(rule.id);
    Base::Log::automation().notice("Rule ran: {}, {} actions", Base::pub(rule.id.toString(QUuid::WithoutBraces)),
                                   Base::pub(qint64(steps.size())));

    auto state = std::make_shared<RunState>();
    state->runID = run.id;
    state->ruleID = rule.id;
    state->steps = std::move(steps);
    state->context = context;
    state->origin = origin;
    state->result = input;
    // The steps start on the next turn of the event loop; fire returns now.
    QTimer::singleShot(0, this, [this, state] { runNext(state); });
}

void AutomationEngine::runNext(const std::shared_ptr<RunState>& state)
{
    if (state->next >= state->steps.size()) {
        m_running.remove(state->ruleID);
        finish(state->runID, state->results);
        return;
    }
    const AutomationAction step = state->steps.at(state->next);
    AutomationRun::ActionResult outcome{step.summary(), std::nullopt, std::nullopt};
    const std::weak_ptr<bool> alive = m_alive;
    const auto failed = [&](const QString& why) {
        outcome.failure = why;
        stepDone(state, outcome);
    };

    if (const auto* wait = step.as<AutomationAction::Wait>()) {
        const int seconds = std::clamp(wait->seconds, 0, longestWaitSeconds);
        QTimer::singleShot(std::chrono::seconds(seconds), Qt::PreciseTimer, this,
                           [this, state, outcome] { stepDone(state, outcome); });
        return;
    }
    if (!m_performer)
        return failed(QStringLiteral("Automation is not connected to anything"));
    if (const auto* script = step.as<AutomationAction::RunScriptForResult>()) {
        m_performer->runForResult(script->file, state->result, [this, alive, state, outcome](Base::Result<QString> printed) mutable {
            if (alive.expired())
                return;
            if (!printed) {
                outcome.failure = printed.error();
                state->result.reset();
            } else if (printed->isEmpty()) {
                state->result.reset();
                outcome.note = QStringLiteral("Printed nothing");
            } else {
                state->result = *printed;
                outcome.note = QStringLiteral("Printed ") + automationEngineCharacters(*printed);
            }
            stepDone(state, outcome);
        });
        return;
    }
    if (step.usesResult()) {
        if (step.kind() == AutomationAction::Kind::pasteResult && state->origin == AutomationRunOrigin::automatic)
            return failed(QStringLiteral("Paste only runs when a person starts the rule, never from a trigger"));
        if (!state->result)
            return failed(QStringLiteral("Nothing to use: no earlier step produced a result"));
        if (step.kind() == AutomationAction::Kind::openResultLink && !Base::WebLink::parse(*state->result))
            return failed(QStringLiteral("The result is not an http or https link"));
        const QString result = *state->result;
        m_performer->use(result, step, [this, alive, state, outcome, result, kind = step.kind()](Base::Result<void> used) mutable {
            if (alive.expired())
                return;
            if (!used)
                outcome.failure = used.error();
            else
                outcome.note = automationEngineVerb(kind) + QLatin1Char(' ') + automationEngineCharacters(result);
            stepDone(state, outcome);
        });
        return;
    }
    m_performer->perform(step, state->context, [this, alive, state, outcome](Base::Result<void> performed) mutable {
        if (alive.expired())
            return;
        if (!performed)
            outcome.failure = performed.error();
        stepDone(state, outcome);
    });
}

void AutomationEngine::stepDone(const std::shared_ptr<RunState>& state, AutomationRun::ActionResult result)
{
    state->results.append(std::move(result));
    ++state->next;
    runNext(state);
}

void AutomationEngine::skip(AutomationRun run, const QString& reason)
{
    run.outcome = AutomationRun::Outcome::skipped(reason);
    append(run);
}

void AutomationEngine::append(const AutomationRun& run)
{
    m_log.prepend(run);
    while (m_log.size() > logLimit)
        m_log.removeLast();
    emit logChanged();
}

void AutomationEngine::finish(const QUuid& run, const QList<AutomationRun::ActionResult>& results)
{
    for (AutomationRun& entry : m_log) {
        if (entry.id == run) {
            entry.outcome = AutomationRun::Outcome::finished(results);
            emit logChanged();
            return;
        }
    }
}

void AutomationEngine::resume()
{
    m_pauseReason.reset();
    m_runGuard = {};
    emit pauseChanged();
    sourcesChanged();
}

QList<AutomationEngine::KeywordRule> AutomationEngine::keywordRules() const
{
    QList<KeywordRule> found;
    if (!isEnabled() || m_pauseReason)
        return found;
    for (const AutomationRule& rule : m_rules) {
        const auto* keyword = rule.trigger.as<AutomationTrigger::Keyword>();
        if (rule.isEnabled && keyword && !rule.problem(m_rules))
            found.append({keyword->word, rule});
    }
    return found;
}

void AutomationEngine::runKeyword(const AutomationRule& rule, const QString& text)
{
    const QString trimmed = text.trimmed();
    fire(rule, {}, AutomationRunOrigin::keyword, trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed));
}

void AutomationEngine::add(AutomationRule rule)
{
    if (rule.problem(m_rules))
        rule.isEnabled = false;
    m_rules.append(std::move(rule));
    save();
}

void AutomationEngine::update(AutomationRule rule)
{
    const auto old = std::find_if(m_rules.begin(), m_rules.end(), [&](const auto& r) { return r.id == rule.id; });
    if (old == m_rules.end())
        return;
    if (rule.problem(m_rules))
        rule.isEnabled = false;
    if (!(rule.trigger == old->trigger))
        m_batteryArmed.remove(rule.id);
    *old = std::move(rule);
    m_changedRule = old->id;
    save();
    m_changedRule.reset();
}

void AutomationEngine::remove(const AutomationRule& rule)
{
    const QUuid id = rule.id;
    m_rules.removeIf([&](const AutomationRule& r) { return r.id == id; });
    m_batteryArmed.remove(id);
    save();
}

void AutomationEngine::save()
{
    // Handed over only when the store is ready to write: a copy held while
    // a write is under way would make the next edit copy every rule.
    m_store->saveLatest([this] { return m_rules; });
    emit rulesChanged();
    sourcesChanged();
}

void AutomationEngine::sourcesChanged()
{
    if (m_onSourcesChanged)
        m_onSourcesChanged();
}

} // namespace Features::Automation
