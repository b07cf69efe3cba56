#include "Features/Input/UI/InputKeysCoordinator.h"

#include "Features/Input/Keys/QuitGuardTexts.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/HoldRingHUD.h"

namespace Features::Input {

InputKeysCoordinator::InputKeysCoordinator(UI::HUD& hud, UI::HoldRingHUD& ring, AppName appName)
    : m_hud(hud), m_ring(ring), m_appName(std::move(appName))
{
}

void InputKeysCoordinator::quitSignal(const QuitGuardSignal& signal)
{
    switch (signal.kind) {
    case QuitGuardSignal::Case::holding:
        m_ring.show(QuitGuardTexts::holding(signal.keyCode, nameOf(signal.app)), signal.seconds);
        break;
    case QuitGuardSignal::Case::pressAgain:
        m_hud.show(QuitGuardTexts::pressAgain(signal.keyCode, nameOf(signal.app)), QStringLiteral("command"),
                   UI::HUD::primaryTint());
        break;
    case QuitGuardSignal::Case::finished:
        m_ring.hide();
        break;
    }
}

std::optional<QString> InputKeysCoordinator::nameOf(const std::optional<QString>& identifier) const
{
    if (!identifier || !m_appName)
        return std::nullopt;
    return m_appName(*identifier);
}

} // namespace Features::Input
