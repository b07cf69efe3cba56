#pragma once

#include "Core/Settings/Records/MenuBarModule.h"
#include "Core/Settings/Records/PanelSection.h"

#include <QSet>
#include <QString>

namespace Shell {

// What the demand for background services is computed from.
struct ServiceDemandInputs {
    QSet<Core::PanelSection> sections; // enabled and available panel sections
    QSet<Core::MenuBarModule> menuBarModules;
    QSet<QString> enabledThresholds;
    bool windowShowsSystem = false;
    bool sensorsEnabled = false;
    bool clipboardHistoryEnabled = false;
    bool menuBarSectionsEnabled = false;
    bool timerHasActivity = false;
    bool inputSourceShowsHUD = false;
    bool waterReminderEnabled = false;

    bool operator==(const ServiceDemandInputs&) const = default;
};

} // namespace Shell
