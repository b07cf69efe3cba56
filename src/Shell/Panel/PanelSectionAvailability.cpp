#include "Shell/Panel/PanelSectionAvailability.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Shell/Contributions.h"

namespace Shell {

PanelSectionAvailability::PanelSectionAvailability(const Core::Defaults& defaults, const Contributions& contributions)
    : m_defaults(defaults)
    , m_contributions(contributions)
{
}

QList<Core::PanelSection> PanelSectionAvailability::available() const
{
    return Core::PanelSectionPreference::shownSections(m_defaults.panelSections(), unavailable());
}

QSet<Core::PanelSection> PanelSectionAvailability::unavailable() const
{
    QSet<Core::PanelSection> sections;
    for (const Contributions::PanelSection& entry : m_contributions.panelSections()) {
        if (!canServe(entry.section))
            sections.insert(entry.section);
    }
    return sections;
}

bool PanelSectionAvailability::canServe(Core::PanelSection section) const
{
    return m_contributions.canServe(section);
}

} // namespace Shell
