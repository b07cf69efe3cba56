#pragma once

#include "Features/Timers/FocusDay.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::Timers {

// The seven-day row's columns: scaled by time worked once any day holds a
// minute of it, by session counts before that; a bar is never shorter than
// the minimum.
struct FocusWeekBars {
    struct Column {
        // A single space for a day without sessions.
        QString value;
        // None for a day without sessions.
        std::optional<double> height;
        bool isToday = false;

        bool operator==(const Column&) const = default;
    };

    static constexpr double trackHeight = 26;
    static constexpr double minimumHeight = 4;

    static QList<Column> columns(const QList<FocusDay>& days);
    static double fraction(const FocusDay& day, const QList<FocusDay>& days);
    // Whether any day counts a session.
    static bool hasSessions(const QList<FocusDay>& days);
};

} // namespace Features::Timers
