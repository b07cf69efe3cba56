#pragma once

#include "Features/Input/Keys/QuitGuardSignal.h"

#include <functional>

namespace UI {
class HUD;
class HoldRingHUD;
} // namespace UI

namespace Features::Input {

// Turns the quit guard's signals into the hold ring and the press-again
// overlay. GUI thread only.
class InputKeysCoordinator {
public:
    using AppName = std::function<std::optional<QString>(const QString& identifier)>;

    InputKeysCoordinator(UI::HUD& hud, UI::HoldRingHUD& ring, AppName appName);

    void quitSignal(const QuitGuardSignal& signal);

private:
    std::optional<QString> nameOf(const std::optional<QString>& identifier) const;

    UI::HUD& m_hud;
    UI::HoldRingHUD& m_ring;
    AppName m_appName;
};

} // namespace Features::Input
