#pragma once

#include "Features/Servers/Sharing/ShareLength.h"
#include "Features/Servers/Sharing/ShareProvider.h"

#include <QString>

#include <optional>

namespace Features::Servers {

// What the person asked to share.
struct ShareRequest {
    int port = 0;
    ShareProvider provider = ShareProvider::anonymousRelay;
    ShareLength length = ShareLength::twoHours;
    // Who listened on the port when asked; none when nothing did.
    std::optional<QString> listener;

    bool operator==(const ShareRequest&) const = default;
};

} // namespace Features::Servers
