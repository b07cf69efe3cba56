#pragma once

#include <QDateTime>

#include <optional>

namespace Base {

// How stores keep dates: seconds, with fraction, since
// 2001-01-01 00:00:00 UTC.
class ReferenceDate {
public:
    static double secondsSince(const QDateTime& date);
    // Nothing for a value no writer of ours gives (beyond a few thousand
    // years either side, or not finite).
    static std::optional<QDateTime> fromSeconds(double seconds);
};

} // namespace Base
