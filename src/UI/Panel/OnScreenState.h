#pragma once

namespace UI {

// Whether a view's work should run: begin when its window is shown and not
// covered, end when that stops, the window closes or the view leaves it.
// Begin and end strictly alternate, starting with begin.
class OnScreenState {
public:
    enum class Action { none, begin, end };

    bool isActive() const { return m_active; }

    // The view's situation now. `exposed`: the window is not covered.
    Action reassess(bool hasWindow, bool closing, bool visible, bool exposed);
    Action settle(bool onScreen);
    // The watcher goes away.
    Action dismantle();

private:
    bool m_active = false;
};

} // namespace UI
