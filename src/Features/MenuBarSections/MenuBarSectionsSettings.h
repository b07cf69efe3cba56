#pragma once

#include "Core/Settings/Rules.h"

#include <QList>

#include <optional>

namespace Features::MenuBarSections {

// The icon hiding's keys over the one settings store.
class MenuBarSectionsSettings {
    // Nothing stored reads the fallback; anything else as
    // MenuBarSectionsState::autoHideDelay has it, text as not a number.
    static Core::SettingRule<std::optional<double>> autoHideDelayRule();

public:
    // Whether the person turned the hiding on; the demand starts the service.
    static inline const Core::Setting<bool> enabled{QStringLiteral("menuBarSections.enabled"), false,
                                                    Core::Rules::switchValue()};
    // Seconds until the icons hide by themselves; none means never.
    static inline const Core::Setting<std::optional<double>> autoHideDelay{
        QStringLiteral("menuBarSections.autoHideDelay"), 10.0, autoHideDelayRule()};

    static QList<Core::SettingDeclaration> declarations();
};

} // namespace Features::MenuBarSections
