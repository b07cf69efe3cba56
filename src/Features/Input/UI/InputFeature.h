#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class CoreServices;
class Defaults;
} // namespace Core

namespace Platform {
class Backends;
}

namespace UI {
class HoldRingHUD;
struct FeatureContext;
}

namespace Features::Input {

class CapsLockMapping;
class InputKeysCoordinator;
class KeyboardInputService;
class MouseAcceleration;
class MouseInputService;
class MultitouchFingers;

// The keyboard, click and mouse changes: their services, the quit guard's
// overlays, their switches and their place in the launch and teardown.
class InputFeature : public Shell::FeatureModule {
public:
    InputFeature(Platform::Backends& platform, Core::CoreServices& core, Core::Defaults& defaults);
    ~InputFeature() override;

    void install(UI::FeatureContext& context);

    KeyboardInputService& keyboard() { return *m_keyboard; }
    MouseInputService& mouse() { return *m_mouse; }

private:
    void addControls(UI::FeatureContext& context);

    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    std::unique_ptr<CapsLockMapping> m_capsLock;
    std::unique_ptr<MouseAcceleration> m_acceleration;
    std::unique_ptr<MultitouchFingers> m_fingers;
    std::unique_ptr<KeyboardInputService> m_keyboard;
    std::unique_ptr<MouseInputService> m_mouse;
    std::unique_ptr<UI::HoldRingHUD> m_ring;
    std::unique_ptr<InputKeysCoordinator> m_coordinator;
};

} // namespace Features::Input
