#include "Shell/Hub/PanelSectionDescriptions.h"

#include "Shell/Contributions.h"

namespace Shell {

PanelSectionDescriptions::PanelSectionDescriptions(const Contributions& contributions)
    : m_contributions(contributions)
{
}

QString PanelSectionDescriptions::title(Core::PanelSection section) const
{
    const Contributions::PanelSection* entry = m_contributions.panelSection(section);
    return entry && !entry->title.isEmpty() ? entry->title : Core::nameOf(section);
}

QString PanelSectionDescriptions::summary(Core::PanelSection section) const
{
    const Contributions::PanelSection* entry = m_contributions.panelSection(section);
    return entry ? entry->summary : QString();
}

QString PanelSectionDescriptions::symbol(Core::PanelSection section) const
{
    const Contributions::PanelSection* entry = m_contributions.panelSection(section);
    return entry ? entry->symbol : QString();
}

QStringList PanelSectionDescriptions::keywords(Core::PanelSection section) const
{
    const Contributions::PanelSection* entry = m_contributions.panelSection(section);
    return entry ? entry->keywords : QStringList();
}

std::optional<MainDestination> PanelSectionDescriptions::page(Core::PanelSection section) const
{
    const Contributions::PanelSection* entry = m_contributions.panelSection(section);
    return entry ? entry->page : std::nullopt;
}

PanelTileState PanelSectionDescriptions::tileWithoutService(Core::PanelSection section) const
{
    const Contributions::PanelSection* entry = m_contributions.panelSection(section);
    return PanelTileState::withoutService(entry ? entry->missingTile : QString());
}

} // namespace Shell
