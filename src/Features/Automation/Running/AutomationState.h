#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace Features::Automation {

// What conditions read: a snapshot of the computer.
struct AutomationState {
    // Absent: the power source gave no answer.
    std::optional<bool> onBattery;
    // Absent: no network name is available.
    std::optional<QString> network;
    QSet<QString> runningDesktopIDs;
    QList<QString> displayNames;
    QDateTime now;

    bool operator==(const AutomationState&) const = default;
};

} // namespace Features::Automation
