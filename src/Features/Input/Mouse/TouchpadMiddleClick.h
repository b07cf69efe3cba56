#pragma once

namespace Core {
class SettingsRules;
}

namespace Platform {
class TouchpadClickMethod;
}

namespace Features::Input {

// The three-finger middle click as the touchpad driver's own finger
// counting, so no click has to pass through Tessary. What each place had is
// saved before its first change, so that this run or the next puts it back.
class TouchpadMiddleClick {
public:
    TouchpadMiddleClick(Platform::TouchpadClickMethod& method, Core::SettingsRules& rules);

    bool isAvailable() const;
    // How many places took the change.
    int apply();
    // Puts every saved method back and forgets them all, present or not.
    void restore();

private:
    Platform::TouchpadClickMethod& m_method;
    Core::SettingsRules& m_rules;
};

} // namespace Features::Input
