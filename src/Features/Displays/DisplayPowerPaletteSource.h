#pragma once

#include "Features/Displays/DisplayPowerRows.h"
#include "Shell/Palette/PaletteSource.h"

namespace Features::Displays {

// The display power rows, read from the power service at every opening.
class DisplayPowerPaletteSource : public Shell::PaletteSource {
public:
    DisplayPowerPaletteSource(DisplayPowerService& power, DisplayPowerRows::Runs runs);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    DisplayPowerService& m_power;
    DisplayPowerRows::Runs m_runs;
};

} // namespace Features::Displays
