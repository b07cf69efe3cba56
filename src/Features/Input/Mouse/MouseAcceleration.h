#pragma once

namespace Core {
class SettingsRules;
}

namespace Platform {
class PointerAcceleration;
}

namespace Features::Input {

// Pointer acceleration switched off on every mouse, each mouse's value saved
// before its first change so that this run or the next can put it back.
class MouseAcceleration {
public:
    MouseAcceleration(Platform::PointerAcceleration& pointers, Core::SettingsRules& rules);

    bool isAvailable() const;
    // How many mice took the change.
    int apply();
    // Puts every saved value back and forgets them all, attached or not.
    void restore();

private:
    Platform::PointerAcceleration& m_pointers;
    Core::SettingsRules& m_rules;
};

} // namespace Features::Input
