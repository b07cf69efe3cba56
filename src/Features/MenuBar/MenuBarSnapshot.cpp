#include "Features/MenuBar/MenuBarSnapshot.h"

#include <algorithm>

namespace Features::MenuBar {

MenuBarSnapshot::Sensor MenuBarSnapshot::Sensor::hottest(const QList<std::optional<double>>& values)
{
    if (values.isEmpty())
        return absent();
    std::optional<double> largest;
    for (const auto& value : values) {
        if (value)
            largest = largest ? std::max(*largest, *value) : *value;
    }
    return largest ? Sensor::value(*largest) : quiet();
}

} // namespace Features::MenuBar
