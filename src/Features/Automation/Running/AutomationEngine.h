#pragma once

#include "Features/Automation/Running/AutomationContext.h"
#include "Features/Automation/Rules/AutomationRule.h"
#include "Features/Automation/Running/AutomationRun.h"
#include "Features/Automation/Running/AutomationRunGuard.h"
#include "Features/Automation/Running/AutomationRunOrigin.h"
#include "Features/Automation/AutomationSettings.h"
#include "Features/Automation/Sources/AutomationSource.h"
#include "Features/Automation/Running/AutomationState.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTimeZone>

#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace Core {
class SettingsRules;
}

namespace Features::Automation {

class AutomationPerformer;
class AutomationStore;
struct AutomationEvent;

// Owns the person's rules and decides every run, on the GUI thread. A run's
// steps go one after another through the performer, each answering later,
// so other events are handled while a step waits; a rule never overlaps
// itself. Automatic runs pass the run guard, and the run that would break
// the limit pauses everything until `resume()`.
class AutomationEngine : public QObject {
    Q_OBJECT

public:
    struct KeywordRule {
        QString word;
        AutomationRule rule;
    };

    static constexpr int logLimit = 100;
    static constexpr int longestWaitSeconds = 60;

    AutomationEngine(std::unique_ptr<AutomationStore> store, Core::SettingsRules& settings, QObject* parent = nullptr);
    ~AutomationEngine() override;

    const QList<AutomationRule>& rules() const { return m_rules; }
    // During `rulesChanged`: the one rule that changed in place, when only
    // one did (an edit); none after an add or a removal.
    const std::optional<QUuid>& changedRule() const { return m_changedRule; }
    // Newest first.
    const QList<AutomationRun>& log() const { return m_log; }
    void clearLog();
    const std::optional<QString>& pauseReason() const { return m_pauseReason; }

    // Not owned; cleared by its owner before it goes.
    void setPerformer(AutomationPerformer* performer) { m_performer = performer; }
    void setStateProvider(std::function<AutomationState()> provider) { m_stateProvider = std::move(provider); }
    void setOnSourcesChanged(std::function<void()> hook) { m_onSourcesChanged = std::move(hook); }
    // For tests: the clock and the person's calendar.
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }
    void setTimeZone(const QTimeZone& zone) { m_zone = zone; }
    const QTimeZone& timeZone() const { return m_zone; }

    // The master switch, for every writer: saves the setting and re-plans
    // the sources.
    bool isEnabled() const;
    void setEnabled(bool on);

    std::set<AutomationSource> neededSources() const;

    void handle(const AutomationEvent& event);
    void fire(const AutomationRule& rule, const AutomationContext& context, AutomationRunOrigin origin,
              const std::optional<QString>& input);
    void resume();

    QList<KeywordRule> keywordRules() const;
    void runKeyword(const AutomationRule& rule, const QString& text);

    void add(AutomationRule rule);
    void update(AutomationRule rule);
    void remove(const AutomationRule& rule);

    AutomationStore& store() { return *m_store; }
    bool isRunning(const QUuid& rule) const { return m_running.contains(rule); }

signals:
    void rulesChanged();
    void logChanged();
    void pauseChanged();
    void enabledChanged();

private:
    struct RunState;

    void handleClock(const QDateTime& planned, const QList<AutomationRule>& rules);
    void handleBattery(int percent, bool onBattery, const QList<AutomationRule>& rules);
    void skip(AutomationRun run, const QString& reason);
    void append(const AutomationRun& run);
    void finish(const QUuid& run, const QList<AutomationRun::ActionResult>& results);
    void runNext(const std::shared_ptr<RunState>& state);
    void stepDone(const std::shared_ptr<RunState>& state, AutomationRun::ActionResult result);
    void save();
    void sourcesChanged();
    QDateTime now() const;

    std::unique_ptr<AutomationStore> m_store;
    AutomationSettings m_settings;
    QList<AutomationRule> m_rules;
    std::optional<QUuid> m_changedRule;
    QList<AutomationRun> m_log;
    std::optional<QString> m_pauseReason;
    AutomationPerformer* m_performer = nullptr;
    std::function<AutomationState()> m_stateProvider;
    std::function<void()> m_onSourcesChanged;
    std::function<QDateTime()> m_now;
    QTimeZone m_zone;
    AutomationRunGuard m_runGuard;
    QSet<QUuid> m_running;
    QHash<QUuid, bool> m_batteryArmed;
    std::optional<int> m_lastBattery;
    // Callbacks that come back after the engine has gone find this expired.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Features::Automation
