#include "Features/Input/InputPaletteSource.h"

#include "Features/Input/InputPaletteRows.h"
#include "Features/Input/Sources/InputSourceService.h"
#include "Shell/Controls/InputChanges.h"

namespace Features::Input {

InputPaletteSource::InputPaletteSource(Family family, const Shell::Contributions& contributions,
                                       InputSourceService& sources)
    : m_family(family)
    , m_contributions(contributions)
    , m_sources(sources)
{
}

Shell::PaletteSource::Rows InputPaletteSource::rows(const Shell::PaletteOpening&)
{
    if (m_family == Family::inputChanges) {
        const Shell::InputChanges changes(m_contributions);
        return {InputPaletteRows::turnOffAll(changes.anyOn(), [&contributions = m_contributions] {
            Shell::InputChanges(contributions).turnOffAll();
        })};
    }
    return InputPaletteRows::sourceRows(m_sources.enabledSources(), m_sources.selectedSource(),
                                        [&sources = m_sources](const QString& id) { sources.select(id); });
}

} // namespace Features::Input
