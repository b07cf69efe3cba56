#include "Features/Timers/TimerCommandSource.h"

#include "Features/Timers/TimerPaletteRows.h"

namespace Features::Timers {

std::optional<Shell::PaletteSource::Rows> TimerCommandSource::answer(const QString& query)
{
    return m_rows.typed(query, top);
}

} // namespace Features::Timers
