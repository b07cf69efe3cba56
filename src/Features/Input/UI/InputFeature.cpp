#include "Features/Input/UI/InputFeature.h"
#include "Features/Input/UI/InputSourceSettingSection.h"
#include "Features/Input/UI/KeyboardCleaningSettingsSection.h"
#include "UI/Settings/AppListEditor.h"
#include "UI/Settings/Permissions/PermissionNote.h"

#include "Base/Files/ApplicationSupport.h"
#include "Core/Services/CoreServices.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Core/Settings/Defaults.h"
#include "Features/Input/Keys/CapsLockMapping.h"
#include "Features/Input/InputSettings.h"
#include "Features/Input/Sources/InputSourceService.h"
#include "Features/Input/InputTexts.h"
#include "Features/Input/Cleaning/KeyboardCleaningService.h"
#include "Features/Input/Cleaning/KeyboardCleaningTexts.h"
#include "Features/Input/Cleaning/KeyboardEventBlocker.h"
#include "Features/Input/Keys/KeyboardInputService.h"
#include "Features/Input/Mouse/MouseAcceleration.h"
#include "Features/Input/Mouse/MouseInputService.h"
#include "Features/Input/Mouse/MultitouchFingers.h"
#include "Features/Input/Mouse/TouchpadMiddleClick.h"
#include "Features/Input/UI/InputKeysCoordinator.h"
#include "Features/Input/UI/KeyboardCleaningOverlayController.h"
#include "Features/Input/UI/KeyboardSection.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Applications/RunningApplications.h"
#include "Platform/Backends.h"
#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Input/Keyboard/InputRemapping.h"
#include "Platform/Input/Keyboard/InputSources.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Shell/Controls/Control.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Settings/SettingsPane.h"
#include "Shell/StatusMenu/StatusMenuAction.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/PermissionOffer.h"

#include "Features/Input/UI/DockClickSettingsSection.h"
#include "Features/Input/UI/InputPaneParts.h"
#include "Features/Input/UI/KeyboardInputSettingsSections.h"
#include "Features/Input/UI/MouseSettingsView.h"
#include "Shell/Controls/InputChanges.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <algorithm>
#include <QInputDialog>
#include <QMessageBox>
#include "Features/Input/InputPaletteSource.h"
#include "Shell/Contributions.h"
#include "Shell/Services/InstalledApps.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Palette/PaletteSlot.h"
#include "Shell/Controls/ControlRequirement.h"
#include "Shell/Controls/ControlSwitches.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HoldRingHUD.h"
#include "Shell/Palette/PaletteGroup.h"
#include "Shell/Palette/PaletteRowsSource.h"
#include "UI/Settings/ShortcutRecorders.h"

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
    , m_record(std::make_unique<Core::SystemStateRecord>(
          QDir(Base::ApplicationSupport::directory()).filePath(QStringLiteral("system-state.json"))))
    , m_acceleration(std::make_unique<MouseAcceleration>(platform.input().pointerAcceleration(), *m_record,
                                                         defaults.rules()))
    , m_fingers(std::make_unique<MultitouchFingers>(platform.input().touchpadContacts()))
    , m_middleClick(std::make_unique<TouchpadMiddleClick>(platform.input().touchpadClickMethod(), *m_record))
    , m_keyboard(std::make_unique<KeyboardInputService>(KeyboardInputService::Dependencies{
          defaults.rules(), core.inputTap(), platform.input().inputRemapping(), *m_capsLock, QStringLiteral("tessary"),
          &platform.desktop().windowSystem()}))
    , m_mouse(std::make_unique<MouseInputService>(MouseInputService::Dependencies{
          defaults, core.inputTap(), *m_acceleration, platform.input().pointerAcceleration(), *m_fingers,
          *m_middleClick}))
    , m_inputSources(std::make_unique<InputSourceService>(platform.input().inputSources()))
    , m_blocker(std::make_unique<KeyboardEventBlocker>(
          platform.input().inputTapMaker(),
          [&remapping = platform.input().inputRemapping()] { return remapping.hasDeviceAccess(); }))
    , m_cleaning(std::make_unique<KeyboardCleaningService>(defaults, core.shortcutRegistry(), *m_blocker))
{
}

InputFeature::~InputFeature() = default;

void InputFeature::install(UI::FeatureContext& context)
{
    m_recorders = &context.shortcutRecorders;
    m_installedApps = [apps = Shell::ServiceRef<Shell::InstalledApps>(context.services)] {
        return apps ? apps->pickable() : QList<Shell::IgnoredApp>{};
    };
    Shell::Contributions& contributions = context.contributions;
    KeyboardInputService& keyboard = *m_keyboard;
    MouseInputService& mouse = *m_mouse;
    context.services.provide<Shell::KeyboardCleaningState>(*m_cleaning);
    context.services.provide<Shell::InputSourceState>(*m_inputSources);
    contributions.add(Shell::Contributions::Settings{QStringLiteral("input"), InputSettings::declarations()});
    contributions.add(Shell::Contributions::FollowUp{
        Shell::FeatureLauncher::FollowUp::settingsDrivenServices,
        [&keyboard, &mouse](const QSet<Shell::BackgroundService>&) {
            mouse.apply();
            keyboard.apply();
        }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopInputServices,
                                                     [&cleaning = *m_cleaning, &keyboard, &mouse] {
                                                         cleaning.stop();
                                                         mouse.stop();
                                                         keyboard.stop();
                                                     }});
    // What an earlier run left changed is put back, unless it is wanted now.
    Core::SettingsRules& rules = m_defaults.rules();
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::restorePointerAcceleration,
                                                   [&rules, &acceleration = *m_acceleration,
                                                    &middleClick = *m_middleClick] {
                                                       if (!rules.read(InputSettings::mouseAccelerationOff))
                                                           acceleration.restore();
                                                       if (!rules.read(InputSettings::threeFingerMiddleClick))
                                                           middleClick.restore();
                                                   }});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::restoreKeyboardMapping,
                                                   [&keyboard, &caps = *m_capsLock] {
                                                       if (!keyboard.wantsCapsLockMapping())
                                                           caps.restore();
                                                   }});
    m_middleClick->setSay([&hud = context.hud](const QString& sentence) {
        hud.show(sentence, QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
    });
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
    addInputSources(context);
    addCleaning(context);
    addSettingsPanes(context);
    using Family = InputPaletteSource::Family;
    m_changeRows = std::make_unique<InputPaletteSource>(Family::inputChanges, context.contributions, *m_inputSources);
    m_sourceRows = std::make_unique<InputPaletteSource>(Family::inputSources, context.contributions, *m_inputSources);
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::input, m_changeRows.get()});
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::smallAdditions, m_sourceRows.get()});
}

QString InputFeature::nameOf(const QString& identifier) const
{
    if (m_installedApps)
        for (const Shell::IgnoredApp& app : m_installedApps())
            if (app.desktopID == identifier)
                return app.name;
    return identifier;
}

QString InputFeature::accessHelper() const
{
    return m_platform.system().systemCommands().path(Platform::SystemCommand::grantInputAccess);
}

void InputFeature::addSettingsPanes(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    const auto nameOf = [this](const QString& identifier) { return this->nameOf(identifier); };
    const auto offer = [&permissionOffer = context.permissionOffer] {
        permissionOffer.show(InputTexts::needsDeviceAccess() + QLatin1Char('.'), Core::PrivacyPane::accessibility);
    };
    Platform::InputRemapping& remapping = m_platform.input().inputRemapping();
    Shell::FeatureLauncher& launcher = context.launcher;
    const auto parts = [this, &contributions, &remapping](std::function<bool()> paneChangeOn) {
        return InputPaneParts{
            .chooseApp = [this](QWidget* parent) {
                return UI::AppListEditor::chooseInstalled(parent, m_installedApps ? m_installedApps()
                                                                                  : QList<Shell::IgnoredApp>{});
            },
            .anyInputChangeOn = [&contributions] { return Shell::InputChanges(contributions).anyOn(); },
            .turnOffAllInputChanges = [&contributions] { Shell::InputChanges(contributions).turnOffAll(); },
            .paneChangeOn = std::move(paneChangeOn),
            .permitted = [&remapping] { return remapping.hasDeviceAccess(); },
        };
    };
    // Each section makes its own model.
    const auto keyboardModel = [this, &contributions, nameOf, offer, &launcher, &remapping] {
        return KeyboardInputSettingsModel::Surroundings{
            .rules = m_defaults.rules(),
            .reconcile = [&launcher] { launcher.reconcile(); },
            .permitted = [&remapping] { return remapping.hasDeviceAccess(); },
            .offerAccess = offer,
            .nameOf = nameOf,
            .turnOffAllInputChanges = [&contributions] { Shell::InputChanges(contributions).turnOffAll(); }};
    };
    contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::keyboard,
        .rawValue = QStringLiteral("Keyboard"),
        .symbol = QStringLiteral("keyboard"),
        .tint = Core::Tint::gray,
        .group = Shell::SettingsPaneGroup::computer,
        .position = 2,
        .synonyms = {QStringLiteral("keyboard"), QStringLiteral("debounce"), QStringLiteral("super key"),
                     QStringLiteral("hyper"), QStringLiteral("caps lock"), QStringLiteral("quit protection"),
                     QStringLiteral("cleaning")},
    });
    contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::keyboard,
        .position = 10,
        .labels = {QStringLiteral("Key debounce"), QStringLiteral("Ignore repeated presses from a worn key"),
                   QStringLiteral("Super key"), QStringLiteral("Use a key as a super key"),
                   QStringLiteral("Quit and close protection"), QStringLiteral("Protect against quitting by accident"),
                   QStringLiteral("Turn Off All Input Changes")},
        .make = [this, keyboardModel, parts]() -> QWidget* {
            return new KeyboardInputSettingsSections(keyboardModel(),
                                                     parts([&keyboard = *m_keyboard] { return keyboard.anyOn(); }));
        },
    });
    contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::appsAndDock,
        .position = 1,
        .labels = DockClickSettingsSection::labels(),
        .make = [keyboardModel]() -> QWidget* { return new DockClickSettingsSection(keyboardModel()); },
    });
    contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::mouse,
        .rawValue = QStringLiteral("Mouse"),
        .symbol = QStringLiteral("computermouse"),
        .tint = Core::Tint::indigo,
        .group = Shell::SettingsPaneGroup::computer,
        .position = 3,
        .make = [this, nameOf, offer, &launcher, parts, &remapping]() -> QWidget* {
            return new MouseSettingsView(
                {.defaults = m_defaults,
                 .reconcile = [&launcher] { launcher.reconcile(); },
                 .permitted = [&remapping] { return remapping.hasDeviceAccess(); },
                 .offerAccess = offer,
                 .nameOf = nameOf},
                parts([&mouse = *m_mouse] { return mouse.tapFeaturesOn(); }),
                {.acceleration = m_acceleration->isAvailable(), .fingerCounts = m_middleClick->isAvailable()}, m_recorders->maker());
        },
        .synonyms = {QStringLiteral("mouse"), QStringLiteral("scrolling"), QStringLiteral("acceleration"),
                     QStringLiteral("side buttons"), QStringLiteral("middle click"), QStringLiteral("button shortcuts")},
        .labels = {QStringLiteral("Invert scrolling for a mouse"), QStringLiteral("Scroll a fixed distance per notch"),
                   QStringLiteral("Smooth scrolling for a mouse"), QStringLiteral("Turn off mouse acceleration"),
                   QStringLiteral("Side buttons go back and forward"),
                   QStringLiteral("Three-finger click is a middle click"),
                   QStringLiteral("Ignore double clicks from a worn button"), QStringLiteral("Mouse button shortcuts"),
                   QStringLiteral("Turn Off All Input Changes")},
    });
}

void InputFeature::addInputSources(UI::FeatureContext& context)
{
    Core::SettingsRules& rules = m_defaults.rules();
    context.contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::menuBar,
        .position = 20,
        .labels = {QStringLiteral("Input source"), QStringLiteral("Show a badge when the input source changes")},
        .make = [&rules, &sources = *m_inputSources, &launcher = context.launcher]() -> QWidget* {
            return new InputSourceSettingSection(int(sources.enabledSources().size()), rules,
                                                 [&launcher] { launcher.reconcile(); });
        },
    });
    context.contributions.add(Shell::Contributions::DemandInput{[&rules](Shell::ServiceDemandInputs& inputs) {
        inputs.inputSourceShowsHUD = rules.read(InputSettings::inputSourceShowsHUD);
    }});
    // The hook is set before every start: the badge reads its switch then.
    context.contributions.add(Shell::Contributions::FollowUp{
        Shell::FeatureLauncher::FollowUp::inputSource,
        [&sources = *m_inputSources, &rules, &hud = context.hud](const QSet<Shell::BackgroundService>& needed) {
            const bool wanted = needed.contains(Shell::BackgroundService::inputSource);
            if (wanted && !sources.isRunning()) {
                sources.onChange = [&rules, &hud](const InputSource& source) {
                    if (rules.read(InputSettings::inputSourceShowsHUD))
                        hud.show(source.name, QStringLiteral("keyboard"), UI::HUD::primaryTint());
                };
                sources.start();
            } else if (!wanted && sources.isRunning()) {
                sources.stop();
            }
        }});
}

void InputFeature::addCleaning(UI::FeatureContext& context)
{
    KeyboardCleaningService& cleaning = *m_cleaning;
    m_overlay = std::make_unique<KeyboardCleaningOverlayController>(cleaning, m_defaults);
    m_overlay->onUnlock = [&cleaning] { cleaning.stop(); };
    cleaning.setSurroundings({
        .showOverlay = [&overlay = *m_overlay] { overlay.show(); },
        .hideOverlay = [&overlay = *m_overlay] { overlay.hide(); },
        .offerAccess = [&offer = context.permissionOffer] {
            offer.show(QStringLiteral("Locking the keyboard needs access to the keyboard devices. Run "
                                      "tessary-grant-input-access, then try again."),
                       Core::PrivacyPane::accessibility);
        },
        .explainAccess = [helper = accessHelper()] {
            QMessageBox alert(QMessageBox::Warning, KeyboardCleaningTexts::refusedTitle(),
                              KeyboardCleaningTexts::refusedTitle(), QMessageBox::Ok);
            alert.setInformativeText(KeyboardCleaningTexts::refusedText(helper));
            alert.exec();
        },
    });
    Shell::Contributions& contributions = context.contributions;
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerWindowShelfAndCleaningShortcuts,
                                                   [&cleaning] { cleaning.registerShortcut(); }});
    contributions.add(Shell::Contributions::ShortcutOwner{InputSettings::keyboardCleaningShortcutOwner,
                                                          [&cleaning] { cleaning.registerShortcut(); }});
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::toggleCleaning, [&cleaning](const QVariant&) { cleaning.toggle(); },
        [&cleaning](Shell::StatusMenuState& state) { state.keyboardCleaningActive = cleaning.isActive(); }});
    Shell::Contributions::PanelSection section{
        .section = Core::PanelSection::keyboard,
        .title = QStringLiteral("Keyboard"),
        .symbol = QStringLiteral("keyboard"),
        .summary = QStringLiteral("Locking the keyboard so it can be wiped down"),
        .missingTile = QStringLiteral("Lock to clean"),
    };
    // A preset that brings the section says what cleaning needs, while it is not given.
    if (!m_platform.input().inputRemapping().hasDeviceAccess())
        section.permissionNote = InputTexts::presetNote();
    section.make = [&cleaning, &defaults = m_defaults, &panel = context.panel]() -> QWidget* {
        return new KeyboardSection(cleaning, defaults, [&cleaning, &panel] {
            panel.controller().hide();
            // Whether it runs is asked now, not when the label was drawn.
            if (cleaning.isActive())
                cleaning.stop();
            else
                cleaning.start();
        });
    };
    section.tile = [] { return Shell::PanelTileState{QStringLiteral("Lock to clean"), false, std::nullopt}; };
    contributions.add(section);
    Platform::InputRemapping& remapping = m_platform.input().inputRemapping();
    const auto needsDevices = [&remapping]() -> std::optional<QString> {
        if (remapping.hasDeviceAccess())
            return std::nullopt;
        return InputTexts::needsDeviceAccess();
    };
    contributions.add(Shell::Contributions::HubPlace{QStringLiteral("tool.keyboardCleaning"),
                                                     [&cleaning] { cleaning.toggle(); }, needsDevices});
    m_cleaningRow = std::make_unique<Shell::PaletteRowsSource>([&cleaning, needsDevices] {
        const bool active = cleaning.isActive();
        return Shell::PaletteSource::Rows{Shell::ActionFields{
            .id = QStringLiteral("keyboard.clean"),
            .title = active ? QStringLiteral("Unlock the keyboard") : QStringLiteral("Clean the keyboard"),
            .symbol = QStringLiteral("keyboard"),
            .group = QString::fromLatin1(Shell::PaletteGroup::tools),
            // The toggle reads the state as it is when the row runs.
            .run = [&cleaning] { cleaning.toggle(); },
            .keywords = {QStringLiteral("wipe"), QStringLiteral("clean keyboard"), QStringLiteral("block keys"),
                         QStringLiteral("disable keyboard")},
            // Unlocking never needs the devices.
            .requirement = active ? std::nullopt : needsDevices(),
            .supersedes = {Shell::Control::paletteRowID(QStringLiteral("keyboardCleaning"))},
        }};
    });
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::tools, m_cleaningRow.get()});
    Core::Defaults& defaults = m_defaults;
    Core::SettingsRules& rules = m_defaults.rules();
    Shell::FeatureLauncher& launcher = context.launcher;
    const Shell::Contributions& everything = context.contributions;
    Core::ShortcutRegistry& registry = context.core.shortcutRegistry();
    contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::keyboard,
        .position = 0,
        .labels = KeyboardCleaningSettingsSection::labels(),
        .make = [this, &defaults, &everything, &registry, &remapping,
                 opening = UI::PermissionNote::opening(context.settingsWindow)]() -> QWidget* {
            KeyboardCleaningSettingsSection::Parts parts{.rules = defaults.rules()};
            if (const UI::KeyedRecorder record = UI::keyedRecorder(m_recorders->maker(), defaults, everything, registry)) {
                parts.recorder = [record](QWidget* parent) {
                    return record(parent, InputSettings::keyboardCleaningShortcutKey,
                                  InputSettings::keyboardCleaningShortcutOwner, std::nullopt);
                };
            }
            // Asked each time the pane is made.
            if (!remapping.hasDeviceAccess()) {
                parts.accessNote = [opening](QWidget* parent) -> QWidget* {
                    return new UI::PermissionNote(Core::TessaryPermission::accessibility,
                                                  QStringLiteral("Cleaning needs access to the keyboard devices and will "
                                                                 "not start without it."),
                                                  opening, parent);
                };
            }
            return new KeyboardCleaningSettingsSection(std::move(parts));
        },
    });
    // In the text and keyboard group, after the snippets.
    contributions.add(Shell::Contributions::Control{
        QStringLiteral("text"), 1, [&defaults, &everything, &registry, &remapping] {
            Shell::Control control = Shell::ControlSwitches::shortcut(
                {QStringLiteral("keyboardCleaning"), QStringLiteral("Keyboard cleaning shortcut"),
                 QStringLiteral("Locks the keyboard so it can be wiped down. The mouse and a timeout always end it."),
                 QStringLiteral("keyboard")},
                {.defaults = defaults,
                 .contributions = everything,
                 .registry = registry,
                 .key = InputSettings::keyboardCleaningShortcutKey,
                 .owner = InputSettings::keyboardCleaningShortcutOwner,
                 .fixPane = Shell::SettingsPane::keyboard});
            if (!remapping.hasDeviceAccess()) {
                control.requirement = InputTexts::needsDeviceAccess();
                control.fixPane = std::nullopt;
            }
            return QList<Shell::Control>{control};
        }});
    contributions.add(Shell::Contributions::Control{QStringLiteral("text"), 2, [&rules, &launcher] {
        return QList<Shell::Control>{Shell::ControlSwitches::settings(
            {QStringLiteral("keyboard.inputSourceBadge"), QStringLiteral("Show the input source when it changes"),
             QStringLiteral("A badge naming the new keyboard layout, for switches made with a key combination."),
             QStringLiteral("globe")},
            {.rules = rules,
             .setting = InputSettings::inputSourceShowsHUD,
             .apply = [&launcher](bool) { launcher.reconcile(); }})};
    }});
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
    // Cut and paste in the file manager and the maximise button's fill can
    // never be switched on here, so they are not listed.
    context.contributions.add(Shell::Contributions::Control{QStringLiteral("keys"), 0, [inputControl] {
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
                 {{QStringLiteral("keys.dockClicks"),
                   QStringLiteral("Click the app in front in the task bar to tidy it away"),
                   QStringLiteral("Minimises it, hides it or brings its next window forward, as chosen in Apps and "
                                  "Task Bar settings."),
                   QStringLiteral("dock.rectangle")},
                  S::taskBarClicks}})
            controls.append(inputControl(row));
        return controls;
    }});
    MouseAcceleration& acceleration = *m_acceleration;
    TouchpadMiddleClick& middleClick = *m_middleClick;
    context.contributions.add(Shell::Contributions::Control{
        QStringLiteral("mouse"), 0, [inputControl, &rules, &defaults, &launcher, &acceleration, &middleClick] {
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
            // The touchpad driver counts the fingers: no device access needed.
            controls.append(Shell::ControlSwitches::settings(
                {QStringLiteral("mouse.middleClick"), QStringLiteral("Three-finger click is a middle click"),
                 QStringLiteral("Clicking the touchpad with three fingers down is a middle click, which opens a "
                                "link in the background. Put back as it was when switched off or on quit."),
                 QStringLiteral("hand.tap")},
                {.rules = rules,
                 .setting = S::threeFingerMiddleClick,
                 .apply = [&launcher](bool) { launcher.reconcile(); },
                 .requirement = optionalIf(!middleClick.isAvailable(), notHere)}));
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
