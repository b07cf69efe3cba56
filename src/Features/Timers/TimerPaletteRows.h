#pragma once

#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Features::Timers {

class TimerService;
struct TimerState;

// The timer service in the palette: the standing rows every opening lists
// (cancel each countdown; stop, skip, extend or start a focus session) and
// the one row a typed timer command gets. Rows are made from the state and
// the time read once; their runs act on the service as it is then.
class TimerPaletteRows {
public:
    struct Outlets {
        // The work and break minutes a new session takes, read as rows are made.
        std::function<int()> workMinutes = {};
        std::function<int()> breakMinutes = {};
        // A confirmation on the overlay.
        std::function<void(const QString& text, const QString& symbol)> overlay = {};
        // The locale's short clock time of a date (seconds since 1970).
        std::function<QString(double date)> shortTime = {};
    };

    TimerPaletteRows(TimerService& service, Outlets outlets);

    // Loads the saved state first.
    QList<Shell::Action> standing() const;
    // Nothing when the query is no timer command; else exactly one row,
    // scored at `top`.
    std::optional<QList<Shell::Action>> typed(const QString& query, int top) const;

    static QList<Shell::Action> standingRows(const TimerState& state, double now, int workMinutes, int breakMinutes,
                                             TimerService* service, const Outlets& outlets);

private:
    TimerService& m_service;
    Outlets m_outlets;
};

} // namespace Features::Timers
