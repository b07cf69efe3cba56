#pragma once

#include "UI/Settings/ShortcutRecorderMaker.h"

#include <QWidget>

#include <functional>

class QCheckBox;

namespace Core {
class SettingsRules;
}

namespace UI {
class SettingsGroup;
class SettingsSlider;
} // namespace UI

namespace Features::Sound {

// The Sound pane's own sections: its two shortcuts, the headphone guard and
// the volume mixer's boost. The device priority section sits between the
// last two and comes on its own.
class SoundSettingsSections {
public:
    struct Actions {
        Core::SettingsRules& rules;
        // Starts or stops the guard as its stored switch says.
        std::function<void()> applyHeadphoneGuard = {};
        // Brings every app above full volume back to full.
        std::function<void()> capBoostedVolumes = {};
    };

    static UI::SettingsGroup* shortcuts(const UI::KeyedRecorder& recorder);
    static UI::SettingsGroup* headphones(const Actions& actions);
    static UI::SettingsGroup* mixer(const Actions& actions);

    // "Muted" below 0.01, else the whole percentage, halves away from zero.
    static QString level(double volume);
    static QStringList shortcutsLabels();
    static QStringList headphonesLabels();
    static QStringList mixerLabels();
};

} // namespace Features::Sound
