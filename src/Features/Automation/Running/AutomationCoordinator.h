#pragma once

#include "Features/Automation/Sources/AutomationEventSource.h"
#include "Features/Automation/Sources/AutomationSource.h"
#include "Features/Automation/Running/AutomationState.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace Features::Automation {

class AutomationEngine;
class AutomationPerformer;

// Connects the engine to the computer: runs just the sources the enabled
// rules need, hands their events to the engine, answers its question about
// the state conditions read, and lends it the performer. GUI thread.
class AutomationCoordinator {
public:
    using Sources = std::map<AutomationSource, std::unique_ptr<AutomationEventSource>>;

    // What conditions read, each now.
    struct Readings {
        std::function<std::optional<bool>()> onBattery = {};
        std::function<std::optional<QString>()> network = {};
        std::function<QSet<QString>()> runningApps = {};
        std::function<QList<QString>()> displays = {};
    };

    AutomationCoordinator(AutomationEngine& engine, Sources sources, Readings readings);
    ~AutomationCoordinator();

    // Sets the engine's hooks and starts the sources needed.
    void start(AutomationPerformer* performer);
    // Stops every source; the engine keeps no hook into this coordinator.
    void stop();
    // Brings the running sources in line with what the engine needs; a
    // running clock plans again, so every rule change re-plans it.
    void reconcile();

    const std::set<AutomationSource>& running() const { return m_running; }
    AutomationState currentState() const;

private:
    AutomationEngine& m_engine;
    Sources m_sources;
    Readings m_readings;
    std::set<AutomationSource> m_running;
    bool m_started = false;
};

} // namespace Features::Automation
