#include "Features/Automation/Sources/AutomationSource.h"

#include <array>

namespace Features::Automation {

} // namespace Features::Automation
