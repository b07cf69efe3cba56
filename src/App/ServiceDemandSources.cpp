#include "App/ServiceDemandSources.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/Records/Threshold.h"
#include "Platform/Settings/UserDefaults.h"
#include "UI/MainWindow/MainWindowController.h"

namespace App {

ServiceDemandSources::ServiceDemandSources(Core::Defaults& defaults, UI::MainWindowController& mainWindow)
    : m_defaults(defaults)
    , m_mainWindow(mainWindow)
{
}

ServiceDemandSources& ServiceDemandSources::shared()
{
    static ServiceDemandSources sources(Core::Defaults::shared(), UI::MainWindowController::shared());
    return sources;
}

Shell::ServiceDemandInputs ServiceDemandSources::current() const
{
    Shell::ServiceDemandInputs inputs;
    for (const Core::PanelSectionPreference& preference : m_defaults.panelSections()) {
        if (preference.isEnabled && (!sectionAvailable || sectionAvailable(preference.section)))
            inputs.sections.insert(preference.section);
    }
    for (Core::MenuBarModule module : m_defaults.menuBarModules())
        inputs.menuBarModules.insert(module);
    for (const Core::Threshold& threshold : m_defaults.alertThresholds()) {
        if (threshold.isEnabled)
            inputs.enabledThresholds.insert(threshold.id);
    }
    const Platform::UserDefaults& store = m_defaults.store();
    inputs.windowShowsSystem = m_mainWindow.showsSystem();
    inputs.sensorsEnabled = m_defaults.sensorsEnabled();
    inputs.clipboardHistoryEnabled = m_defaults.clipboardHistoryEnabled();
    inputs.menuBarSectionsEnabled = store.boolean(QStringLiteral("menuBarSections.enabled"));
    inputs.timerHasActivity = timerHasActivity && timerHasActivity();
    inputs.inputSourceShowsHUD = store.boolean(QStringLiteral("inputSource.showsHUD"));
    inputs.waterReminderEnabled = store.boolean(QStringLiteral("water.enabled"));
    return inputs;
}

} // namespace App
