#pragma once

#include "Shell/Controls/Control.h"

#include <QList>

#include <functional>

namespace Core {
class ShortcutRegistry;
}

namespace Shell {
class Contributions;
class PanelSectionAvailability;
} // namespace Shell

namespace Features::Sound {

class SoundSettings;

// The four switches of the Sound group: output cycling's shortcut, the
// headphone guard, device priority and app volumes past 100 %.
class SoundControls {
public:
    struct Parts {
        SoundSettings& settings;
        const Shell::Contributions& contributions;
        const Core::ShortcutRegistry& registry;
        std::function<void()> applyHeadphoneGuard;
        std::function<void()> applyPriority;
        std::function<void()> capBoostedVolumes;
    };

    static QList<Shell::Control> make(const Parts& parts, const Shell::PanelSectionAvailability& availability);
};

} // namespace Features::Sound
