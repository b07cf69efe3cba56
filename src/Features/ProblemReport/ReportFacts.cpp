#include "Features/ProblemReport/ReportFacts.h"

#include "Base/Text/ByteFormatting.h"
#include "Core/Readings/Machine/MachineFacts.h"
#include "Shell/Controls/Control.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Shell/Controls/ControlGroup.h"
#include "Shell/Hub/PanelSectionDescriptions.h"
#include "Shell/Panel/PanelSectionAvailability.h"

namespace Features::ProblemReport {

namespace {

const QString reportFactsAlertsGroup = QStringLiteral("alerts");

} // namespace

DiagnosticReport::Facts ReportFacts::current(const QString& appVersion, Platform::MachineIdentity& identity,
                                             const Core::Defaults& defaults, const Shell::Contributions& contributions)
{
    DiagnosticReport::Facts facts;
    facts.appVersion = appVersion;
    // An alert's title says what it warns of ("Battery is low"), so alerts are
    // listed apart, as settings.
    for (const Shell::ControlGroup& group : Shell::ControlCatalogue(contributions).groups(false))
        for (const Shell::Control& control : group.controls)
            if (control.isOn && control.isOn())
                (group.id == reportFactsAlertsGroup ? facts.alertsOn : facts.controlsOn).append(control.title);
    const Core::MachineFacts machine = Core::MachineFacts::from(identity);
    facts.system = machine.operatingSystem;
    facts.model = machine.modelIdentifier.value_or(QStringLiteral("unknown"));
    facts.chip = machine.chip.value_or(QStringLiteral("unknown"));
    // The one figure the System page shows too, in its unit and rounding.
    facts.memory = machine.memoryBytes ? Base::ByteFormatting::memorySize(*machine.memoryBytes) : QStringLiteral("unknown");
    const Shell::PanelSectionDescriptions described(contributions);
    for (Core::PanelSection section : Shell::PanelSectionAvailability(defaults, contributions).available())
        facts.sections.append(described.title(section));
    return facts;
}

} // namespace Features::ProblemReport
