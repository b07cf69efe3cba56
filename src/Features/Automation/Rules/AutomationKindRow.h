#pragma once

namespace Features::Automation {

// One kind of a case variant: its stored name and, where shown, its title.
struct AutomationKindRow {
    const char* raw;
    const char* title = nullptr;
};

} // namespace Features::Automation
