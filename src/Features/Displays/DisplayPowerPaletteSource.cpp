#include "Features/Displays/DisplayPowerPaletteSource.h"

namespace Features::Displays {

DisplayPowerPaletteSource::DisplayPowerPaletteSource(DisplayPowerService& power, DisplayPowerRows::Runs runs)
    : m_power(power)
    , m_runs(std::move(runs))
{
}

Shell::PaletteSource::Rows DisplayPowerPaletteSource::rows(const Shell::PaletteOpening&)
{
    if (!m_power.isAvailable())
        return {};
    QStringList offNames;
    for (const Platform::OutputPlacement& placement : m_power.off())
        offNames.append(placement.name);
    return DisplayPowerRows::rows(true, offNames, m_power.activeScreens(), m_runs);
}

} // namespace Features::Displays
