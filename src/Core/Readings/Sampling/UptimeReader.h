#pragma once

#include <QString>

namespace Core {

// The time since boot as a short text: 42m, 3h 5m, 2d 4h.
class UptimeReader {
public:
    static QString describe(double seconds);
};

} // namespace Core
