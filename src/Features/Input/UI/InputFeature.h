#pragma once

#include "Shell/Settings/IgnoredApp.h"
#include "Shell/FeatureModule.h"

#include <QList>

#include <functional>

#include <memory>

namespace Core {
class CoreServices;
class Defaults;
class SystemStateRecord;
} // namespace Core

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
class HoldRingHUD;
class ShortcutRecorders;
}

namespace Shell {
class PaletteSource;
}

namespace Features::Input {

class CapsLockMapping;
class InputKeysCoordinator;
class InputPaletteSource;
class InputSourceService;
class KeyboardCleaningOverlayController;
class KeyboardCleaningService;
class KeyboardEventBlocker;
class KeyboardInputService;
class MouseAcceleration;
class MouseInputService;
class MultitouchFingers;
class TouchpadMiddleClick;

// The keyboard, click and mouse changes, the input sources and keyboard
// cleaning: their services, the quit guard's overlays and the cleaning
// overlay, their switches and their place in the launch and teardown.
class InputFeature : public Shell::FeatureModule {
public:
    InputFeature(Platform::Backends& platform, Core::CoreServices& core, Core::Defaults& defaults);
    ~InputFeature() override;

    void install(UI::FeatureContext& context);

    KeyboardInputService& keyboard() { return *m_keyboard; }
    MouseInputService& mouse() { return *m_mouse; }
    InputSourceService& inputSources() { return *m_inputSources; }
    KeyboardCleaningService& cleaning() { return *m_cleaning; }

private:
    void addControls(UI::FeatureContext& context);
    void addInputSources(UI::FeatureContext& context);
    void addCleaning(UI::FeatureContext& context);
    void addSettingsPanes(UI::FeatureContext& context);
    QString nameOf(const QString& identifier) const;
    // The path of tessary-grant-input-access, beside the program.
    QString accessHelper() const;

    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    std::unique_ptr<CapsLockMapping> m_capsLock;
    std::unique_ptr<Core::SystemStateRecord> m_record;
    std::unique_ptr<MouseAcceleration> m_acceleration;
    std::unique_ptr<MultitouchFingers> m_fingers;
    std::unique_ptr<TouchpadMiddleClick> m_middleClick;
    std::unique_ptr<KeyboardInputService> m_keyboard;
    std::unique_ptr<MouseInputService> m_mouse;
    std::unique_ptr<InputSourceService> m_inputSources;
    std::unique_ptr<InputPaletteSource> m_changeRows;
    std::unique_ptr<InputPaletteSource> m_sourceRows;
    std::unique_ptr<KeyboardEventBlocker> m_blocker;
    std::unique_ptr<KeyboardCleaningService> m_cleaning;
    std::unique_ptr<KeyboardCleaningOverlayController> m_overlay;
    // The composition's, taken at install.
    const UI::ShortcutRecorders* m_recorders = nullptr;
    // The installed apps the panes' app lists offer, by id and name; set at install.
    std::function<QList<Shell::IgnoredApp>()> m_installedApps;
    std::unique_ptr<UI::HoldRingHUD> m_ring;
    std::unique_ptr<InputKeysCoordinator> m_coordinator;
    std::unique_ptr<Shell::PaletteSource> m_cleaningRow;
};

} // namespace Features::Input
