#include "Features/Timers/TimerPaletteSource.h"

#include "Features/Timers/TimerPaletteRows.h"

namespace Features::Timers {

Shell::PaletteSource::Rows TimerPaletteSource::rows(const Shell::PaletteOpening&)
{
    return m_rows.standing();
}

} // namespace Features::Timers
