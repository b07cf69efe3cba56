#pragma once

#include "Features/Windows/WindowLayout.h"
#include "Features/Windows/WindowPosition.h"
#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>
#include <optional>

namespace Features::Windows {

// The window family: the fifteen positions, the next and previous display,
// putting the window back, and one row per saved layout. Every row moves
// the window that was in front as the palette opened.
class WindowPaletteRows {
public:
    struct State {
        // Why no window can be moved now (no window manager to ask, no
        // permission); nothing when they can.
        std::optional<QString> requirement = {};
        int screenCount = 1;
        QList<WindowLayout> layouts = {};
    };

    struct Runs {
        std::function<void(WindowPosition)> move = {};
        std::function<void(int offset)> moveToDisplay = {};
        std::function<void()> putBack = {};
        std::function<void(const WindowLayout&)> apply = {};
    };

    static QList<Shell::Action> rows(const State& state, const Runs& runs);
};

} // namespace Features::Windows
