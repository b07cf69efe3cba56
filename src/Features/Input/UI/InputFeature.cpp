#include "Features/Input/UI/InputFeature.h"

#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Features/Input/CapsLockMapping.h"
#include "Features/Input/InputSettings.h"
#include "Features/Input/InputTexts.h"
#include "Features/Input/KeyboardInputService.h"
#include "Features/Input/MouseAcceleration.h"
#include "Features/Input/MouseInputService.h"
#include "Features/Input/MultitouchFingers.h"
#include "Features/Input/UI/InputKeysCoordinator.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Applications/RunningApplications.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Input/InputRemapping.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlRequirement.h"
#include "Shell/Controls/ControlSwitches.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HoldRingHUD.h"

namespace Features::Input {

namespace {

using Texts = Shell::ControlSwitches::Texts;

// A switch that is only stored on this desktop, with why.
struct InputSwitch {
    Texts texts;
    Core::Setting<bool> setting;
    std::optional<QString> unavailable = {};
    std::optional<Shell::SettingsPane> fixPane = {};
};

} // namespace

InputFeature::InputFeature(Platform::Backends& platform, Core::CoreServices& core, Core::Defaults& defaults)
    : m_platform(platform)
    , m_defaults(defaults)
    , m_capsLock(std::make_unique<CapsLockMapping>(platform.input().inputRemapping(), defaults.rules()))
    , m_acceleration(std::make_unique<MouseAcceleration>(platform.input().pointerAcceleration(), defaults.rules()))
    , m_fingers(std::make_unique<MultitouchFingers>())
    , m_keyboard(std::make_unique<KeyboardInputService>(KeyboardInputService::Dependencies{
          defaults.rules(), core.inputTap(), platform.input().inputRemapping(), *m_capsLock, QStringLiteral("tessary"),
          &platform.desktop().windowSystem()}))
    , m_mouse(std::make_unique<MouseInputService>(MouseInputService::Dependencies{
          defaults, core.inputTap(), *m_acceleration, platform.input().pointerAcceleration(), *m_fingers}))
{
}

InputFeature::~InputFeature() = default;

void InputFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    KeyboardInputService& keyboard = *m_keyboard;
    MouseInputService& mouse = *m_mouse;
    contributions.add(Shell::Contributions::Settings{QStringLiteral("input"), InputSettings::declarations()});
    contributions.add(Shell::Contributions::FollowUp{
        Shell::FeatureLauncher::FollowUp::settingsDrivenServices,
        [&keyboard, &mouse](const QSet<Shell::BackgroundService>&) {
            mouse.apply();
            keyboard.apply();
        }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopInputServices, [&keyboard, &mouse] {
                                                         mouse.stop();
                                                         keyboard.stop();
                                                     }});
    // What an earlier run left changed is put back, unless it is wanted now.
    Core::SettingsRules& rules = m_defaults.rules();
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::restorePointerAcceleration,
                                                   [&rules, &acceleration = *m_acceleration] {
                                                       if (!rules.read(InputSettings::mouseAccelerationOff))
                                                           acceleration.restore();
                                                   }});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::restoreKeyboardMapping,
                                                   [&keyboard, &caps = *m_capsLock] {
                                                       if (!keyboard.wantsCapsLockMapping())
                                                           caps.restore();
                                                   }});
    m_ring = std::make_unique<UI::HoldRingHUD>(context.hud);
    Platform::RunningApplications& running = m_platform.applications().runningApplications();
    m_coordinator = std::make_unique<InputKeysCoordinator>(
        context.hud, *m_ring, [&running](const QString& identifier) -> std::optional<QString> {
            for (const Platform::RunningApplication& app : running.applications())
                if (app.identifier == identifier)
                    return app.name;
            return std::nullopt;
        });
    keyboard.onQuitSignal = [&coordinator = *m_coordinator](const QuitGuardSignal& signal) {
        coordinator.quitSignal(signal);
    };
    // Button shortcuts count while switched on, bound or not.
    contributions.add(Shell::Contributions::InputChange{0, [&mouse, &rules] {
                                                            return mouse.tapFeaturesOn() || mouse.accelerationOff()
                                                                || rules.read(InputSettings::buttonShortcutsEnabled);
                                                        },
                                                        [&mouse] { mouse.turnOffAll(); }});
    contributions.add(Shell::Contributions::InputChange{10, [&keyboard] { return keyboard.anyOn(); },
                                                        [&keyboard] { keyboard.turnOffAll(); }});
    addControls(context);
}

void InputFeature::addControls(UI::FeatureContext& context)
{
    Core::SettingsRules& rules = m_defaults.rules();
    Core::Defaults& defaults = m_defaults;
    Shell::FeatureLauncher& launcher = context.launcher;
    Platform::InputRemapping& remapping = m_platform.input().inputRemapping();
    const auto inputControl = [&rules, &launcher, &remapping](const InputSwitch& row) {
        return Shell::ControlSwitches::input(
            row.texts, {.rules = rules,
                        .setting = row.setting,
                        .permitted = [&remapping] { return remapping.hasDeviceAccess(); },
                        .apply = [&launcher] { launcher.reconcile(); },
                        .unavailable = row.unavailable,
                        .fixPane = row.fixPane,
                        .missingPermission = InputTexts::needsDeviceAccess()});
    };
    using S = InputSettings;
    context.contributions.add(Shell::Contributions::Control{QStringLiteral("keys"), 0, [inputControl] {
        const QString notHere = Shell::ControlRequirement::notAvailable();
        QList<Shell::Control> controls;
        for (const InputSwitch& row : std::initializer_list<InputSwitch>{
                 {{QStringLiteral("keys.debounce"), QStringLiteral("Ignore repeated presses from a worn key"),
                   QStringLiteral("Drops a second press of a key that follows its release within a few "
                                  "milliseconds. Held keys still repeat."),
                   QStringLiteral("keyboard.badge.ellipsis")},
                  S::keyDebounce},
                 {{QStringLiteral("keys.superKey"), QStringLiteral("Super key"),
                   QStringLiteral("Holding Caps Lock, or the right Super or Alt key, presses Ctrl, Alt and Super "
                                  "together."),
                   QStringLiteral("command.circle")},
                  S::superKey},
                 {{QStringLiteral("keys.quitProtection"), QStringLiteral("Protect against quitting by accident"),
                   QStringLiteral("Ctrl+Q has to be held, or pressed twice, before an app quits. Never Tessary "
                                  "itself."),
                   QStringLiteral("hand.raised")},
                  S::quitProtection},
                 {{QStringLiteral("keys.finderCutPaste"), QStringLiteral("Cut and paste files in the file manager"),
                   QStringLiteral("Ctrl+X then Ctrl+V moves files through the file manager's own move, which never "
                                  "replaces anything."),
                   QStringLiteral("scissors")},
                  S::finderCutPaste, notHere},
                 {{QStringLiteral("keys.dockClicks"),
                   QStringLiteral("Click the app in front in the task bar to tidy it away"),
                   QStringLiteral("Minimises it, hides it or brings its next window forward, as chosen in Apps and "
                                  "Task Bar settings."),
                   QStringLiteral("dock.rectangle")},
                  S::dockClicks},
                 {{QStringLiteral("keys.greenButton"), QStringLiteral("The maximise button fills the screen"),
                   QStringLiteral("Clicking a window's maximise button fills the screen instead of entering full "
                                  "screen. Alt-click still does."),
                   QStringLiteral("arrow.up.left.and.arrow.down.right.circle")},
                  S::greenButtonFills, notHere}})
            controls.append(inputControl(row));
        return controls;
    }});
    MouseAcceleration& acceleration = *m_acceleration;
    MultitouchFingers& fingers = *m_fingers;
    context.contributions.add(Shell::Contributions::Control{
        QStringLiteral("mouse"), 0, [inputControl, &rules, &defaults, &launcher, &acceleration, &fingers] {
            const QString notHere = Shell::ControlRequirement::notAvailable();
            const bool noBindings = defaults.shortcutMap(S::buttonShortcutsKey).isEmpty();
            const auto optionalIf = [](bool condition, QString text) {
                return condition ? std::optional<QString>(std::move(text)) : std::nullopt;
            };
            QList<Shell::Control> controls;
            controls.append(inputControl({{QStringLiteral("mouse.invertScroll"),
                                           QStringLiteral("Invert scrolling for a mouse"),
                                           QStringLiteral("The wheel scrolls the other way. The touchpad keeps its "
                                                          "own direction."),
                                           QStringLiteral("arrow.up.arrow.down")},
                                          S::invertMouseScroll}));
            controls.append(inputControl({{QStringLiteral("mouse.linearScroll"),
                                           QStringLiteral("Scroll a fixed distance per notch"),
                                           QStringLiteral("Every notch moves the same number of lines however fast "
                                                          "the wheel turns."),
                                           QStringLiteral("line.3.horizontal")},
                                          S::linearScroll}));
            controls.append(inputControl({{QStringLiteral("mouse.smoothScroll"),
                                           QStringLiteral("Smooth scrolling for a mouse"),
                                           QStringLiteral("Each notch glides over a moment instead of jumping."),
                                           QStringLiteral("scroll")},
                                          S::smoothScroll}));
            controls.append(Shell::ControlSwitches::settings(
                {QStringLiteral("mouse.acceleration"), QStringLiteral("Turn off mouse acceleration"),
                 QStringLiteral("The pointer moves as far as the mouse does, whatever the speed. Put back as it was "
                                "when switched off or on quit."),
                 QStringLiteral("cursorarrow.motionlines")},
                {.rules = rules,
                 .setting = S::mouseAccelerationOff,
                 .apply = [&launcher](bool) { launcher.reconcile(); },
                 .requirement = optionalIf(!acceleration.isAvailable(), notHere)}));
            controls.append(inputControl({{QStringLiteral("mouse.sideButtons"),
                                           QStringLiteral("Side buttons go back and forward"),
                                           QStringLiteral("Buttons 4 and 5 press Alt+Left and Alt+Right, except in "
                                                          "apps you leave out."),
                                           QStringLiteral("arrow.left.arrow.right")},
                                          S::sideButtons}));
            controls.append(inputControl({{QStringLiteral("mouse.middleClick"),
                                           QStringLiteral("Three-finger click is a middle click"),
                                           QStringLiteral("Clicking the touchpad with three fingers down is a middle "
                                                          "click, which opens a link in the background."),
                                           QStringLiteral("hand.tap")},
                                          S::threeFingerMiddleClick, optionalIf(!fingers.isAvailable(), notHere)}));
            controls.append(inputControl({{QStringLiteral("mouse.buttonShortcuts"),
                                           QStringLiteral("Mouse button shortcuts"),
                                           QStringLiteral("Buttons 3 to 5 and the wheel's tilt press key "
                                                          "combinations you choose in Mouse settings."),
                                           QStringLiteral("computermouse")},
                                          S::buttonShortcutsEnabled,
                                          optionalIf(noBindings, Shell::ControlRequirement::needsShortcut()),
                                          noBindings ? std::optional(Shell::SettingsPane::mouse) : std::nullopt}));
            controls.append(inputControl({{QStringLiteral("mouse.clickFilter"),
                                           QStringLiteral("Ignore double clicks from a worn button"),
                                           QStringLiteral("Drops a second press that follows a release too closely "
                                                          "to be meant. Never filters the touchpad."),
                                           QStringLiteral("cursorarrow.click.badge.clock")},
                                          S::clickFilter}));
            return controls;
        }});
}

} // namespace Features::Input
