#include "App/ServiceDemandSources.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Shell/Contributions.h"
#include "UI/MainWindow/MainWindowController.h"

namespace App {

ServiceDemandSources::ServiceDemandSources(Core::Defaults& defaults, UI::MainWindowController& mainWindow,
                                           const Shell::Contributions& contributions)
    : m_defaults(defaults)
    , m_mainWindow(mainWindow)
    , m_contributions(contributions)
{
}

// Every section until the feature that brings it says otherwise.
bool ServiceDemandSources::sectionAvailable(Core::PanelSection section) const
{
    return m_contributions.canServe(section);
}

Shell::ServiceDemandInputs ServiceDemandSources::current() const
{
    Shell::ServiceDemandInputs inputs;
    for (const Core::PanelSectionPreference& preference : m_defaults.panelSections()) {
        if (preference.isEnabled && sectionAvailable(preference.section))
            inputs.sections.insert(preference.section);
    }
    inputs.windowShowsSystem = m_mainWindow.showsSystem();
    // The switches of the features: each tells its own.
    for (const Shell::Contributions::Service& service : m_contributions.services()) {
        if (service.demandInput)
            service.demandInput(inputs);
    }
    for (const Shell::Contributions::DemandInput& input : m_contributions.demandInputs()) {
        if (input.fill)
            input.fill(inputs);
    }
    return inputs;
}

} // namespace App
