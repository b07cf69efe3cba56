#pragma once

#include "Features/Servers/Sharing/PortShare.h"

namespace Features::Servers {

// What the port-share service tells its listener.
struct ShareEvent {
    enum class Kind { up, addressChanged, ended };

    Kind kind = Kind::up;
    PortShare share;
    ShareEnding ending; // ended

    bool operator==(const ShareEvent&) const = default;
};

} // namespace Features::Servers
