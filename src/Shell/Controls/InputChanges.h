#pragma once

namespace Shell {

class Contributions;
struct Control;

// Every change the features make to the person's input, at once: the mouse,
// the keyboard, the window switcher and the task bar previews bring theirs
// (Contributions::InputChange). GUI thread only.
class InputChanges {
public:
    explicit InputChanges(const Contributions& contributions);

    // Asks in position order and stops at the first that is on.
    bool anyOn() const;
    // Switches each off, saved and applied, in position order; their other
    // settings stay as they are.
    void turnOffAll() const;

    // "Any input changes", last in the Mouse and trackpad group: on while
    // any is; off turns them all off; on does nothing.
    Control control() const;
    static constexpr int controlPosition = 8;

private:
    const Contributions& m_contributions;
};

} // namespace Shell
