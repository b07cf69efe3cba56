#include "Features/Timers/TimerCommandSource.h"

#include "Features/Timers/TimerPaletteRows.h"
#include "Shell/Palette/PaletteWeights.h"

namespace Features::Timers {

std::optional<Shell::PaletteSource::Rows> TimerCommandSource::answer(const QString& query)
{
    return m_rows.typed(query, Shell::PaletteWeights::typedAnswer);
}

} // namespace Features::Timers
