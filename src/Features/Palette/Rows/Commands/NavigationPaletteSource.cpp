#include "Features/Palette/Rows/Commands/NavigationPaletteSource.h"

#include "Shell/Contributions.h"
#include "Shell/Hub/PanelSectionDescriptions.h"
#include "Shell/Panel/PanelSectionAvailability.h"

namespace Features::Palette {

NavigationPaletteSource::NavigationPaletteSource(const Core::Defaults& defaults,
                                                 const Shell::Contributions& contributions,
                                                 std::function<bool()> updatesReady, NavigationTargets targets)
    : m_defaults(defaults)
    , m_contributions(contributions)
    , m_updatesReady(std::move(updatesReady))
    , m_targets(std::move(targets))
{
}

Shell::PaletteSource::Rows NavigationPaletteSource::rows(const Shell::PaletteOpening&)
{
    const Shell::PanelSectionAvailability availability(m_defaults, m_contributions);
    const Shell::PanelSectionDescriptions sections(m_contributions);
    const NavigationState state{
        .sections = sections,
        .sectionRequirement = [&availability](Core::PanelSection section) {
            return NavigationRows::requirement(section, availability);
        },
        .hasPage = [this](Shell::MainDestination page) { return m_contributions.page(page) != nullptr; },
        .updatesReady = m_updatesReady(),
    };
    return NavigationRows::rows(state, m_targets);
}

} // namespace Features::Palette
