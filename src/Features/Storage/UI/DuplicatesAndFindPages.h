#pragma once

namespace Shell {
class Contributions;
}

namespace UI {
class HUD;
}

namespace Features::Storage {

// The Duplicates and Find pages of the main window, built afresh each time
// their destination is shown over the shared stage, stager and service.
class DuplicatesAndFindPages {
public:
    static void registerWith(Shell::Contributions& contributions, UI::HUD& hud);
};

} // namespace Features::Storage
