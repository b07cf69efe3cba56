#pragma once

#include <QtGlobal>

namespace Shell {

// The display the panel's display slider drives, and its level (0...1).
struct AdjustableDisplay {
    quint32 id = 0;
    double brightness = 0;

    bool operator==(const AdjustableDisplay&) const = default;
};

} // namespace Shell
