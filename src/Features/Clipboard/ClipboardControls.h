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

namespace Features::Clipboard {

class ClipboardAutoClear;
class ClipboardHistoryService;
class ClipboardSettings;

// The clipboard's six switches in the Clipboard group of the controls.
class ClipboardControls {
public:
    struct Parts {
        ClipboardSettings& settings;
        ClipboardHistoryService& history;
        ClipboardAutoClear& autoClear;
        const Shell::Contributions& contributions;
        const Core::ShortcutRegistry& registry;
        std::function<void()> reconcile;
    };

    // History, plain-text paste, auto clear, clearing on sleep, clean
    // links, retention; the history's requirement read from `availability`.
    static QList<Shell::Control> make(const Parts& parts, const Shell::PanelSectionAvailability& availability);

    // What switching auto clear and retention on stores, whatever length
    // was chosen before: the other lengths are the pane's.
    static constexpr double autoClearSeconds = 300;
    static constexpr int retentionDays = 7;
};

} // namespace Features::Clipboard
