#pragma once

#include "UI/Settings/SettingsGroup.h"

#include <functional>

class QCheckBox;

namespace Core {
class SettingsRules;
}

namespace Features::Input {

// The Menu bar pane's "Input source": the badge shown when the input source
// changes. Reads its key once, when made; a flip saves it and has the
// launcher start or stop the input-source service.
class InputSourceSettingSection : public UI::SettingsGroup {
    Q_OBJECT
public:
    InputSourceSettingSection(int enabledSources, Core::SettingsRules& rules, std::function<void()> reconcile,
                              QWidget* parent = nullptr);

    static QString footer(int enabledSources);
    QCheckBox* badgeSwitch() const { return m_switch; }

private:
    QCheckBox* m_switch = nullptr;
};

} // namespace Features::Input
