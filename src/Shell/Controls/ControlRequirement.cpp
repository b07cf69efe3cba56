#include "Shell/Controls/ControlRequirement.h"

#include "Shell/Hub/PanelSectionDescriptions.h"
#include "Shell/Panel/PanelSectionAvailability.h"

namespace Shell {

QString ControlRequirement::needsAccessibility() { return QStringLiteral("Needs an X11 session"); }
QString ControlRequirement::needsShortcut() { return QStringLiteral("Needs a shortcut"); }
QString ControlRequirement::shortcutTaken() { return QStringLiteral("Another app already uses that combination"); }

QString ControlRequirement::notAvailable()
{
    return QStringLiteral("Not available on this computer");
}

std::optional<QString> ControlRequirement::section(const PanelSectionAvailability& availability,
                                                   Core::PanelSection section)
{
    if (availability.available().contains(section))
        return std::nullopt;
    const QString title = PanelSectionDescriptions(availability.contributions()).title(section);
    return QStringLiteral("Switch on the %1 section first").arg(title);
}

} // namespace Shell
