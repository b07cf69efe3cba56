#include "Features/Windows/UI/WindowsFeature.h"
#include "Features/Windows/UI/WindowShortcutsSettingsSections.h"
#include "Core/Services/CoreServices.h"

#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Windows/QuitOnCloseService.h"
#include "Features/Windows/QuitOnCloseTexts.h"
#include "Features/Windows/UI/InstalledAppChooser.h"
#include "Features/Windows/UI/QuitOnCloseSettingsSection.h"
#include "Features/Windows/UI/WindowLayoutsEditor.h"
#include "Features/Windows/WindowService.h"
#include "Features/Windows/WindowsControls.h"
#include "Features/Windows/WindowsPaletteSource.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Features/Windows/WindowsSettings.h"
#include "Platform/Applications/AppProcesses.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Applications/RunningApplications.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Displays/DisplayOutputs.h"
#include "Platform/Displays/DisplaysBackends.h"
#include "Platform/Desktop/Windows/WindowSystem.h"
#include "Shell/Contributions.h"
#include "Shell/Services/InstalledApps.h"
#include "Shell/Services/ServiceDirectory.h"
#include "UI/FeatureContext.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Settings/ShortcutRecorders.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QTimer>

namespace Features::Windows {

WindowsFeature::WindowsFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_platform(platform)
    , m_defaults(defaults)
{
}

WindowsFeature::~WindowsFeature() = default;

QuitOnClosePolicy WindowsFeature::quitOnClosePolicy() const
{
    const Core::SettingsRules& rules = m_defaults.rules();
    const QStringList apps = rules.read(WindowsSettings::quitOnCloseApps);
    return {QuitOnClosePolicy::modeNamed(rules.read(WindowsSettings::quitOnCloseMode)),
            QSet<QString>(apps.cbegin(), apps.cend())};
}

void WindowsFeature::reconcileQuitOnClose()
{
    if (m_defaults.rules().read(WindowsSettings::quitOnCloseEnabled))
        m_quitOnClose->start();
    else
        m_quitOnClose->stop();
}

QString WindowsFeature::nameOf(const QString& identifier) const
{
    for (const Platform::RunningApplication& application :
         m_platform.applications().runningApplications().applications())
        if (application.identifier == identifier && application.name)
            return *application.name;
    for (const Core::LaunchableApp& app : m_installedApps())
        if (app.desktopID == identifier)
            return app.name;
    return identifier;
}

void WindowsFeature::addQuitOnCloseSection(UI::FeatureContext& context)
{
    Core::SettingsRules& rules = m_defaults.rules();
    context.contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::appsAndDock,
        .position = 2,
        .labels = QuitOnCloseTexts::labels(),
        .make = [this, &rules]() -> QWidget* {
            Platform::WindowSystem& windows = m_platform.desktop().windowSystem();
            return new QuitOnCloseSettingsSection({
                .rules = rules,
                .service = *m_quitOnClose,
                .running = m_platform.applications().runningApplications(),
                .windowManagerRuns = [&windows] { return windows.isAvailable(); },
                .reconcile = [this] { reconcileQuitOnClose(); },
                .nameOf = [this](const QString& identifier) { return nameOf(identifier); },
                .chooseApps = [this](QWidget* parent) { return InstalledAppChooser::choose(parent, m_installedApps()); },
                .ownIdentifier = QStringLiteral("tessary"),
            });
        },
    });
}

void WindowsFeature::addWindowsPane(UI::FeatureContext& context)
{
    context.contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::windows,
        .rawValue = QStringLiteral("Windows"),
        .symbol = QStringLiteral("macwindow"),
        .tint = Core::Tint::teal,
        .group = Shell::SettingsPaneGroup::computer,
        .position = 0,
        .synonyms = {QStringLiteral("window shortcuts"), QStringLiteral("fill the screen"), QStringLiteral("snap"),
                     QStringLiteral("halves"), QStringLiteral("thirds"), QStringLiteral("layouts"),
                     QStringLiteral("next display"), QStringLiteral("shortcut"), QStringLiteral("maximise"),
                     QStringLiteral("maximize"), QStringLiteral("tiling")},
    });
    WindowService& service = *m_service;
    context.contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::windows,
        .position = 0,
        .labels = WindowShortcutsSettingsSections::labels(),
        .make = [this, &service, &contributions = context.contributions,
                 &registry = context.core.shortcutRegistry()]() -> QWidget* {
            return new WindowShortcutsSettingsSections(
                service, UI::keyedRecorder(m_recorders->maker(), m_defaults, contributions, registry),
                [&outputs = m_platform.displays().outputs()] { return int(outputs.active().size()); });
        },
    });
    context.contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::windows,
        .position = 30,
        .labels = {QStringLiteral("Layouts"), QStringLiteral("Name this arrangement")},
        .make = [&service]() -> QWidget* {
            auto* box = new QGroupBox(QStringLiteral("Layouts"));
            auto* layout = new QVBoxLayout(box);
            layout->addWidget(new WindowLayoutsEditor(service, box));
            QLabel* error = UI::TextStyle::settingsNote(QString(), box, true);
            layout->addWidget(error);
            const auto showError = [error, &service] {
                error->setText(service.lastError().value_or(QString()));
                error->setVisible(service.lastError().has_value());
            };
            QObject::connect(&service, &WindowService::changed, error, showError);
            showError();
            return box;
        },
    });
}

void WindowsFeature::install(UI::FeatureContext& context)
{
    m_recorders = &context.shortcutRecorders;
    m_installedApps = [apps = Shell::ServiceRef<Shell::InstalledApps>(context.services)] {
        return apps ? apps->apps() : QList<Core::LaunchableApp>{};
    };
    m_service = std::make_unique<WindowService>(WindowService::Dependencies{
        m_defaults, context.core.shortcutRegistry(), m_platform.desktop().windowSystem(),
        m_platform.applications().runningApplications(), qint32(QCoreApplication::applicationPid())});
    m_paletteRows = std::make_unique<WindowsPaletteSource>(*m_service, m_platform.desktop().windowSystem(),
                                                           m_platform.permissions().permissionProbe());
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::windows, m_paletteRows.get()});
    Platform::ApplicationsBackends& applications = m_platform.applications();
    m_quitOnClose = std::make_unique<QuitOnCloseService>(QuitOnCloseService::Dependencies{
        applications.runningApplications(), applications.appQuit(), [this] { return quitOnClosePolicy(); },
        QStringLiteral("tessary"),
        [this](int milliseconds, std::function<void()> work) {
            QTimer::singleShot(milliseconds, m_quitOnClose.get(), std::move(work));
        },
        [&processes = applications.appProcesses()](qint32 pid) { return processes.exists(pid); }});
    Shell::Contributions& contributions = context.contributions;
    WindowService& service = *m_service;
    contributions.add(Shell::Contributions::Settings{QStringLiteral("windows"), WindowsSettings::declarations()});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerWindowShelfAndCleaningShortcuts,
                                                   [&service] { service.registerShortcuts(); }});
    addQuitOnCloseSection(context);
    addWindowsPane(context);
    const Shell::Contributions& registered = contributions;
    contributions.add(Shell::Contributions::Control{
        QStringLiteral("windows"), 0, [this, &registered, &shortcuts = context.core.shortcutRegistry()] {
            return WindowsControls::make({m_defaults, registered, shortcuts,
                                          m_platform.desktop().windowSystem().isAvailable(),
                                          [this] { reconcileQuitOnClose(); }});
        }});
    contributions.add(Shell::Contributions::FollowUp{Shell::FeatureLauncher::FollowUp::quitOnClose,
                                                     [this](const QSet<Shell::BackgroundService>&) {
                                                         reconcileQuitOnClose();
                                                     }});
    // A recorded window shortcut is saved, then every window shortcut is
    // registered again; the positions and displays are families of owners.
    for (const QString& owner : {WindowService::maximiseOwner, WindowService::positionOwnerPrefix.chopped(1),
                                 WindowService::displayOwnerPrefix.chopped(1), WindowService::restoreOwner})
        contributions.add(Shell::Contributions::ShortcutOwner{owner, [&service] { service.registerShortcuts(); }});
    addAutomationStep(contributions);
    // Moving windows by shortcut needs Accessibility: the welcome offers it
    // once one is stored.
    contributions.add(Shell::Contributions::PermissionUse{
        Core::TessaryPermission::accessibility, [&defaults = m_defaults] {
            return defaults.shortcut(WindowsSettings::maximiseShortcutKey).has_value()
                   || defaults.shortcut(WindowsSettings::restoreShortcutKey).has_value()
                   || !defaults.shortcutMap(WindowsSettings::positionShortcutsKey).isEmpty()
                   || !defaults.shortcutMap(WindowsSettings::displayShortcutsKey).isEmpty();
        }});
}

// A rule applies a saved layout by its id; the editor lists them by name.
void WindowsFeature::addAutomationStep(Shell::Contributions& contributions)
{
    WindowService& service = *m_service;
    contributions.add(Shell::Contributions::AutomationStep{
        Shell::AutomationStepKind::applyLayout,
        [&service](const Shell::AutomationStepInput& step) -> Base::Result<void> {
            for (const WindowLayout& layout : service.layouts()) {
                if (layout.id == QUuid(step.id)) {
                    service.apply(layout);
                    return {};
                }
            }
            return Base::failure(QStringLiteral("The ") + step.name + QStringLiteral(" layout no longer exists"));
        },
        [&service] {
            QList<Shell::AutomationChoice> choices;
            for (const WindowLayout& layout : service.layouts())
                choices.append({layout.id.toString(QUuid::WithoutBraces), layout.name});
            return choices;
        },
    });
}

} // namespace Features::Windows
