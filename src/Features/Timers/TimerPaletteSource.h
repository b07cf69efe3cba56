#pragma once

#include "Shell/Palette/PaletteSource.h"

namespace Features::Timers {

class TimerPaletteRows;

// The timers' standing rows, at the launcher's timer step.
class TimerPaletteSource : public Shell::PaletteSource {
public:
    explicit TimerPaletteSource(const TimerPaletteRows& rows) : m_rows(rows) {}

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    const TimerPaletteRows& m_rows;
};

} // namespace Features::Timers
