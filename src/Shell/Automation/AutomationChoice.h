#pragma once

#include <QString>

namespace Shell {

// One entry of a list a rule's step is picked from: what the step stores
// and what the list shows.
struct AutomationChoice {
    QString id;
    QString name;

    bool operator==(const AutomationChoice&) const = default;
};

} // namespace Shell
