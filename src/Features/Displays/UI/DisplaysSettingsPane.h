#pragma once

#include "UI/Settings/ShortcutRecorderMaker.h"

#include <QWidget>

namespace Core {
class SettingsRules;
}

namespace UI {
class SettingsPicker;
}

namespace Features::Displays {

// The Displays pane: the brightness shortcuts with their step, and the one
// that turns every display back on. The per-display controls live in the
// panel's Displays section.
class DisplaysSettingsPane : public QWidget {
    Q_OBJECT
public:
    DisplaysSettingsPane(Core::SettingsRules& rules, const UI::KeyedRecorder& recorder, QWidget* parent = nullptr);

    UI::SettingsPicker* stepPicker() const { return m_step; }
    static QStringList labels();

private:
    UI::SettingsPicker* m_step = nullptr;
};

} // namespace Features::Displays
