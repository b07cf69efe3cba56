#pragma once

namespace Shell {
class Contributions;
}

namespace Features::Scratchpad {

class ScratchpadWindowController;

// What the scratchpad brings the shell: its shortcut, bound at launch and
// whenever it is set, and the notes written at quit.
class ScratchpadFeature {
public:
    static void registerWith(Shell::Contributions& contributions, ScratchpadWindowController& controller);
};

} // namespace Features::Scratchpad
