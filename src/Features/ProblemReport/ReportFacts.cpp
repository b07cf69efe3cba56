#include "Features/ProblemReport/ReportFacts.h"

#include "Features/SystemMonitor/Machine/MachineFacts.h"
#include "Shell/Controls/Control.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Shell/Controls/ControlGroup.h"
#include "Shell/Hub/PanelSectionDescriptions.h"
#include "Shell/Panel/PanelSectionAvailability.h"

namespace Features::ProblemReport {

DiagnosticReport::Facts ReportFacts::current(const QString& appVersion, Platform::MachineIdentity& identity,
                                             const Core::Defaults& defaults, const Shell::Contributions& contributions)
{
    DiagnosticReport::Facts facts;
    facts.appVersion = appVersion;
    for (const Shell::ControlGroup& group : Shell::ControlCatalogue(contributions).groups(false))
        for (const Shell::Control& control : group.controls)
            if (control.isOn && control.isOn())
                facts.controlsOn.append(control.title);
    const SystemMonitor::MachineFacts machine = SystemMonitor::MachineFacts::from(identity);
    facts.system = machine.operatingSystem;
    facts.model = machine.modelIdentifier.value_or(QStringLiteral("unknown"));
    facts.chip = machine.chip.value_or(QStringLiteral("unknown"));
    facts.memoryGB = DiagnosticReport::memoryGB(machine.memoryBytes.value_or(0));
    const Shell::PanelSectionDescriptions described(contributions);
    for (Core::PanelSection section : Shell::PanelSectionAvailability(defaults, contributions).available())
        facts.sections.append(described.title(section));
    return facts;
}

} // namespace Features::ProblemReport
