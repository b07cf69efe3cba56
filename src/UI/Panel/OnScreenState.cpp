#include "UI/Panel/OnScreenState.h"

namespace UI {

OnScreenState::Action OnScreenState::reassess(bool hasWindow, bool closing, bool visible, bool exposed)
{
    if (hasWindow && !closing)
        return settle(visible && exposed);
    return dismantle();
}

OnScreenState::Action OnScreenState::settle(bool onScreen)
{
    if (onScreen == m_active)
        return Action::none;
    m_active = onScreen;
    return onScreen ? Action::begin : Action::end;
}

OnScreenState::Action OnScreenState::dismantle()
{
    return settle(false);
}

} // namespace UI
