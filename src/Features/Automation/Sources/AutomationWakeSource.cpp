#include "Features/Automation/Sources/AutomationWakeSource.h"

#include "Features/Automation/Rules/AutomationEvent.h"
#include "Platform/Desktop/Session/SleepWatcher.h"

namespace Features::Automation {

AutomationWakeSource::AutomationWakeSource(Platform::SleepWatcher& sleep)
    : m_sleep(sleep)
{
}

AutomationWakeSource::~AutomationWakeSource()
{
    stop();
}

void AutomationWakeSource::start(Report report)
{
    stop();
    m_connection = QObject::connect(&m_sleep, &Platform::SleepWatcher::woke,
                                    [report = std::move(report)] { report(AutomationEvent::Wake{}); });
}

void AutomationWakeSource::stop()
{
    QObject::disconnect(m_connection);
}

} // namespace Features::Automation
