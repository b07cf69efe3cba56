#pragma once

namespace Shell {
class Contributions;
}

namespace UI {
class HUD;
class PermissionOffer;
}

namespace Features::Trash {

class TrashEmptier;

// What Trash brings the shell: the status menu's "Empty Trash…", unavailable
// while a request runs, which asks before emptying and says the outcome on
// the overlay.
class TrashFeature {
public:
    static void registerWith(Shell::Contributions& contributions, TrashEmptier& emptier, UI::HUD& hud,
                             UI::PermissionOffer& permissionOffer);
};

} // namespace Features::Trash
