#pragma once

#include "UI/Settings/SettingsGroup.h"
#include "UI/Settings/ShortcutRecorderMaker.h"

#include <functional>

class QCheckBox;

namespace Core {
class SettingsRules;
}

namespace UI {
class SettingsSlider;
}

namespace Features::Input {

// The Keyboard pane's "Keyboard Cleaning": the shortcut that starts it, how
// long the keyboard stays locked and whether media keys are locked too. The
// service reads the two settings when cleaning next starts.
class KeyboardCleaningSettingsSection : public UI::SettingsGroup {
    Q_OBJECT
public:
    struct Parts {
        Core::SettingsRules& rules;
        // The recorder of the cleaning shortcut; none leaves the row out.
        std::function<QWidget*(QWidget* parent)> recorder = {};
        // The note shown while the keyboard devices cannot be locked; none
        // while they can.
        std::function<QWidget*(QWidget* parent)> accessNote = {};
    };

    explicit KeyboardCleaningSettingsSection(Parts parts, QWidget* parent = nullptr);

    // "15s", "1m", "1m 30s": whole seconds, halves away from zero.
    static QString duration(double seconds);
    static QStringList labels();

    UI::SettingsSlider* timeout() const { return m_timeout; }
    QCheckBox* mediaKeys() const { return m_mediaKeys; }

private:
    UI::SettingsSlider* m_timeout = nullptr;
    QCheckBox* m_mediaKeys = nullptr;
};

} // namespace Features::Input
