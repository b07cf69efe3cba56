#include "Features/WindowSwitcher/UI/WindowSwitcherFeature.h"

#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Features/WindowSwitcher/DockPreviewService.h"
#include "Features/WindowSwitcher/SwitcherConfiguration.h"
#include "Features/WindowSwitcher/SwitcherTexts.h"
#include "Features/WindowSwitcher/UI/DockPreviewPanelController.h"
#include "Features/WindowSwitcher/UI/SwitcherPanelController.h"
#include "Features/WindowSwitcher/WindowSwitcherService.h"
#include "Features/WindowSwitcher/WindowSwitcherSettings.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Windows/WindowSystem.h"
#include "Platform/Input/InputBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlRequirement.h"
#include "Shell/Controls/ControlSwitches.h"
#include "Shell/Settings/ShortcutSetting.h"
#include "UI/FeatureContext.h"
#include "UI/Settings/ShortcutRecorders.h"

#include <QCoreApplication>

namespace Features::WindowSwitcher {

namespace {

// The settings' recorder of the switcher's own shortcut; until a feature
// provides the recorders, the shortcut shows as text.
SwitcherSettingsSections::RecorderMaker switcherRecorder(const UI::ShortcutRecorderMaker& maker)
{
    if (!maker)
        return {};
    return [maker](QWidget* parent, auto read, auto write) {
        return maker(parent, WindowSwitcherSettings::shortcutOwner, QStringLiteral("Open the app switcher"),
                     std::move(read), std::move(write));
    };
}

} // namespace

WindowSwitcherFeature::WindowSwitcherFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_platform(platform)
    , m_defaults(defaults)
    , m_service(std::make_unique<WindowSwitcherService>(WindowSwitcherService::Dependencies{
          defaults, platform.input().switcherKeyGrab(), platform.desktop().windowSystem(),
          platform.applications().runningApplications(), platform.applications().appQuit(),
          platform.input().keyboardLayout(), platform.desktop().frontmostApplication(),
          qint32(QCoreApplication::applicationPid())}))
    , m_panel(std::make_unique<SwitcherPanelController>(*m_service, platform.desktop().ownWindows()))
{
}

WindowSwitcherFeature::~WindowSwitcherFeature()
{
    m_previewPanel.reset();
    m_previews.reset();
    m_panel.reset();
    m_service.reset();
}

void WindowSwitcherFeature::install(UI::FeatureContext& context)
{
    m_recorders = &context.shortcutRecorders;
    Shell::Contributions& contributions = context.contributions;
    Core::SettingsRules& rules = context.defaults.rules();
    WindowSwitcherService& service = *m_service;
    Shell::FeatureLauncher& launcher = context.launcher;
    Platform::WindowSystem& windows = m_platform.desktop().windowSystem();
    m_previews = std::make_unique<DockPreviewService>(DockPreviewService::Dependencies{
        rules, context.core.inputTap(), windows, m_platform.applications().runningApplications(),
        qint32(QCoreApplication::applicationPid())});
    m_previewPanel = std::make_unique<DockPreviewPanelController>(*m_previews, m_platform.desktop().ownWindows());
    DockPreviewService& previews = *m_previews;
    contributions.add(Shell::Contributions::Settings{QStringLiteral("switcher"), WindowSwitcherSettings::declarations()});
    contributions.add(Shell::Contributions::FollowUp{
        Shell::FeatureLauncher::FollowUp::settingsDrivenServices,
        [&service, &panel = *m_panel, &previews, &previewPanel = *m_previewPanel](const QSet<Shell::BackgroundService>&) {
            service.apply();
            previews.apply();
            panel.attach();
            previewPanel.attach();
        }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopInputServices, [&service, &previews] {
                                                         service.stop();
                                                         previews.stop();
                                                     }});
    // Recording a shortcut saves it, then its owner reconciles once.
    contributions.add(Shell::Contributions::ShortcutOwner{WindowSwitcherSettings::shortcutOwner,
                                                          [&launcher] { launcher.reconcile(); }});
    contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::appsAndDock,
        .rawValue = QStringLiteral("Apps and Dock"),
        .navigationTitle = QStringLiteral("Apps and Task Bar"),
        .symbol = QStringLiteral("dock.rectangle"),
        .tint = Core::Tint::blue,
        .group = Shell::SettingsPaneGroup::computer,
        .position = 1,
        .synonyms = {QStringLiteral("quit on close"), QStringLiteral("last window"), QStringLiteral("quit apps"),
                     QStringLiteral("task bar"), QStringLiteral("minimise"), QStringLiteral("minimize"),
                     QStringLiteral("hide app"), QStringLiteral("app switcher"), QStringLiteral("super tab"),
                     QStringLiteral("alt tab"), QStringLiteral("task bar previews"), QStringLiteral("window previews"),
                     QStringLiteral("shortcut"), QStringLiteral("thumbnails")},
    });
    Core::Defaults& defaults = m_defaults;
    const Shell::Contributions& registry = contributions;
    Core::ShortcutRegistry& shortcuts = context.core.shortcutRegistry();
    contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::appsAndDock,
        .position = 0,
        .labels = SwitcherTexts::settingsLabels(),
        .make = [this, &rules, &defaults, &registry, &shortcuts, &service, &windows, &launcher]() -> QWidget* {
            return new SwitcherSettingsSections({
                .rules = rules,
                .shortcut = std::make_unique<Shell::ShortcutSetting>(defaults, registry, shortcuts,
                                                                     WindowSwitcherSettings::shortcutKey,
                                                                     WindowSwitcherSettings::shortcutOwner),
                .service = service,
                .windowManagerRuns = [&windows] { return windows.isAvailable(); },
                .picturesAvailable = [&windows] { return windows.picturesAvailable(); },
                .reconcile = [&launcher] { launcher.reconcile(); },
                .recorder = switcherRecorder(m_recorders->maker()),
            });
        },
    });
    contributions.add(Shell::Contributions::Control{
        QStringLiteral("switcher"), 0, [&rules, &defaults, &windows, &launcher] {
            const SwitcherConfiguration configuration = SwitcherConfiguration::read(defaults);
            const bool hasTrigger = !SwitcherConfiguration::triggers(true, configuration.shortcut,
                                                                     configuration.commandTab).isEmpty();
            std::optional<QString> unavailable;
            if (!hasTrigger)
                unavailable = Shell::ControlRequirement::needsShortcut();
            return QList<Shell::Control>{Shell::ControlSwitches::input(
                {QStringLiteral("switcher"), QStringLiteral("App switcher"),
                 QStringLiteral("Hold a modifier and press Tab to step through apps and their windows, and let go "
                                "to switch."),
                 QStringLiteral("rectangle.on.rectangle")},
                {.rules = rules,
                 .setting = WindowSwitcherSettings::enabled,
                 .permitted = [&windows] { return windows.isAvailable(); },
                 .apply = [&launcher] { launcher.reconcile(); },
                 .unavailable = unavailable,
                 .fixPane = hasTrigger ? std::nullopt : std::optional(Shell::SettingsPane::appsAndDock),
                 .missingPermission = Shell::ControlRequirement::notAvailable()})};
        }});
    contributions.add(Shell::Contributions::InputChange{
        20, [&rules] { return rules.read(WindowSwitcherSettings::enabled); },
        [&rules, &service] {
            rules.write(WindowSwitcherSettings::enabled, false);
            service.apply();
        }});
    contributions.add(Shell::Contributions::Control{
        QStringLiteral("switcher"), 1, [&rules, &windows, &launcher, &previews] {
            std::optional<QString> unavailable;
            if (previews.publishesPlaces() == false)
                unavailable = SwitcherTexts::noTaskBarPlaces();
            return QList<Shell::Control>{Shell::ControlSwitches::input(
                {QStringLiteral("dockPreviews"), QStringLiteral("Previews over task bar icons"),
                 QStringLiteral("Rest the pointer on a running app's task bar icon to see its windows and pick one."),
                 QStringLiteral("dock.rectangle")},
                {.rules = rules,
                 .setting = WindowSwitcherSettings::dockPreviews,
                 .permitted = [&windows] { return windows.isAvailable(); },
                 .apply = [&launcher] { launcher.reconcile(); },
                 .unavailable = unavailable,
                 .missingPermission = Shell::ControlRequirement::notAvailable()})};
        }});
    contributions.add(Shell::Contributions::InputChange{
        30, [&rules] { return rules.read(WindowSwitcherSettings::dockPreviews); },
        [&rules, &previews] {
            rules.write(WindowSwitcherSettings::dockPreviews, false);
            previews.apply();
        }});
}

} // namespace Features::WindowSwitcher
