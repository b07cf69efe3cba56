#include "Features/Automation/Sources/AutomationSource.h"

#include <array>

namespace Features::Automation {

QString automationSourceName(AutomationSource source)
{
    static constexpr std::array<const char*, 7> names{"apps", "wifi", "power", "displays", "ports", "clock", "wake"};
    return QString::fromLatin1(names.at(size_t(source)));
}

const QList<AutomationSource>& allAutomationSources()
{
    static const QList<AutomationSource> all{AutomationSource::apps,  AutomationSource::wifi,
                                             AutomationSource::power, AutomationSource::displays,
                                             AutomationSource::ports, AutomationSource::clock,
                                             AutomationSource::wake};
    return all;
}

} // namespace Features::Automation
