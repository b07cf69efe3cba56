#pragma once

#include <QList>
#include <QString>

namespace Features::Automation {

// The event sources the coordinator can run.
enum class AutomationSource { apps, wifi, power, displays, ports, clock, wake };

} // namespace Features::Automation
