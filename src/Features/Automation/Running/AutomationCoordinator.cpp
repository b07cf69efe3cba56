#include "Features/Automation/Running/AutomationCoordinator.h"

#include "Features/Automation/Running/AutomationEngine.h"
#include "Features/Automation/Rules/AutomationEvent.h"

#include <QDateTime>

namespace Features::Automation {

AutomationCoordinator::AutomationCoordinator(AutomationEngine& engine, Sources sources, Readings readings)
    : m_engine(engine)
    , m_sources(std::move(sources))
    , m_readings(std::move(readings))
{
}

AutomationCoordinator::~AutomationCoordinator()
{
    stop();
}

void AutomationCoordinator::start(AutomationPerformer* performer)
{
    m_started = true;
    m_engine.setPerformer(performer);
    m_engine.setStateProvider([this] { return currentState(); });
    m_engine.setOnSourcesChanged([this] { reconcile(); });
    reconcile();
}

void AutomationCoordinator::stop()
{
    if (!m_started)
        return;
    m_started = false;
    for (AutomationSource source : m_running)
        if (const auto found = m_sources.find(source); found != m_sources.end())
            found->second->stop();
    m_running.clear();
    m_engine.setOnSourcesChanged(nullptr);
    m_engine.setStateProvider(nullptr);
    m_engine.setPerformer(nullptr);
}

void AutomationCoordinator::reconcile()
{
    const std::set<AutomationSource> needed = m_started ? m_engine.neededSources() : std::set<AutomationSource>{};
    for (AutomationSource source : m_running)
        if (!needed.contains(source))
            if (const auto found = m_sources.find(source); found != m_sources.end())
                found->second->stop();
    for (AutomationSource source : needed) {
        if (m_running.contains(source))
            continue;
        if (const auto found = m_sources.find(source); found != m_sources.end())
            found->second->start([this](const AutomationEvent& event) { m_engine.handle(event); });
    }
    m_running = needed;
    if (needed.contains(AutomationSource::clock))
        if (const auto found = m_sources.find(AutomationSource::clock); found != m_sources.end())
            found->second->replan();
}

AutomationState AutomationCoordinator::currentState() const
{
    AutomationState state;
    if (m_readings.onBattery)
        state.onBattery = m_readings.onBattery();
    if (m_readings.network)
        state.network = m_readings.network();
    if (m_readings.runningApps)
        state.runningDesktopIDs = m_readings.runningApps();
    if (m_readings.displays)
        state.displayNames = m_readings.displays();
    state.now = QDateTime::currentDateTime();
    return state;
}

} // namespace Features::Automation
