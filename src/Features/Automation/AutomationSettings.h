#pragma once

#include "Core/Settings/Rules.h"

#include <QList>

namespace Core {
class SettingsRules;
}

namespace Features::Automation {

// The automation master switch, "automation.enabled": on when absent or not
// a truth value.
class AutomationSettings {
public:
    struct Declared {
        static inline const Core::Setting<bool> enabled{QStringLiteral("automation.enabled"), true,
                                                        Core::Rules::switchValue()};
    };

    explicit AutomationSettings(Core::SettingsRules& rules);

    static QList<Core::SettingDeclaration> declarations();

    bool isEnabled() const;
    void setEnabled(bool on);

private:
    Core::SettingsRules& m_rules;
};

} // namespace Features::Automation
