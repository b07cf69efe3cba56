#pragma once

#include "Core/Settings/Records/Threshold.h"
#include "Core/Settings/Rules.h"

#include <QList>

namespace Features::Alerts {

// The alerts' keys over the one settings store.
class AlertsSettings {
    // Stored entries are laid over the built-ins by id; a list with one bad
    // entry, or text that is not JSON, reads the built-ins unchanged.
    static Core::SettingRule<QList<Core::Threshold>> thresholdsRule();

public:
    // The six thresholds with the person's switches, limits and durations.
    static inline const Core::Setting<QList<Core::Threshold>> thresholds{
        QStringLiteral("alerts.thresholds"), Core::Threshold::defaults(), thresholdsRule()};

    static QList<Core::SettingDeclaration> declarations();
};

} // namespace Features::Alerts
