#pragma once

#include <QString>

namespace Features::Timers {

// The short texts of every timer view. Fixed digits and unit words, no
// locale. Input that is not finite counts as 0.
class TimerFormat {
public:
    static QString duration(double seconds);
    static QString clock(double seconds);
    static QString stopwatch(double seconds);
    static QString worked(double seconds);
    static QString workedShort(double seconds);

    // Rounded to the nearest whole number, halves away from zero, clamped so
    // the conversion stays defined.
    static qint64 rounded(double value);
};

} // namespace Features::Timers
