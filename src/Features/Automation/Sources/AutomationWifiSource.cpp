#include "Features/Automation/Sources/AutomationWifiSource.h"

#include "Features/Automation/Rules/AutomationEvent.h"
#include "Platform/Network/Connections/WifiLink.h"

namespace Features::Automation {

AutomationWifiSource::AutomationWifiSource(Platform::WifiLink& link)
    : m_link(link)
{
}

AutomationWifiSource::~AutomationWifiSource()
{
    stop();
}

std::optional<QString> AutomationWifiSource::network(Platform::WifiLink& link)
{
    const std::optional<Platform::WifiReading> reading = link.current(true);
    if (!reading || !reading->name || reading->name->isEmpty())
        return std::nullopt;
    return QString::fromUtf8(*reading->name);
}

void AutomationWifiSource::start(Report report)
{
    m_report = std::move(report);
    m_last = network(m_link);
    m_link.setChangeHandler([this] { mayHaveChanged(); });
}

void AutomationWifiSource::stop()
{
    if (m_report)
        m_link.setChangeHandler(nullptr);
    m_report = nullptr;
}

void AutomationWifiSource::mayHaveChanged()
{
    const std::optional<QString> now = network(m_link);
    const std::optional<QString> previous = std::exchange(m_last, now);
    if (previous == now || !m_report)
        return;
    m_report(AutomationEvent::WifiChanged{previous, now});
}

} // namespace Features::Automation
