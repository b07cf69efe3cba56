#pragma once

#include "Shell/Palette/PaletteSource.h"

namespace Features::Timers {

class TimerPaletteRows;

// A typed timer command ("timer 10m tea", "focus", "stopwatch") answered
// with its one row, above every catalogue row.
class TimerCommandSource : public Shell::PaletteSource {
public:

    explicit TimerCommandSource(const TimerPaletteRows& rows) : m_rows(rows) {}

    std::optional<Rows> answer(const QString& query) override;

private:
    const TimerPaletteRows& m_rows;
};

} // namespace Features::Timers
