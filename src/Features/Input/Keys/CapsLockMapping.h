#pragma once

namespace Core {
class SettingsRules;
}

namespace Platform {
class InputRemapping;
}

namespace Features::Input {

// Caps Lock read as F18 for the super key. The mapping lives in the input
// pipeline alone, so nothing is saved in a keyboard; putting it back also
// drops what an earlier kind of mapping left saved.
class CapsLockMapping {
public:
    CapsLockMapping(Platform::InputRemapping& remapping, Core::SettingsRules& rules);

    bool isAvailable() const;
    // How many keyboards changed: 1 when the mapping began now, else 0.
    int apply();
    void restore();

private:
    Platform::InputRemapping& m_remapping;
    Core::SettingsRules& m_rules;
};

} // namespace Features::Input
