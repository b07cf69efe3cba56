#pragma once

#include "Features/Servers/Sharing/ShareLength.h"
#include "Features/Servers/Sharing/ShareProvider.h"
#include "Features/Servers/Sharing/ShareState.h"

#include <QDateTime>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace Features::Servers {

// One share of a local port on a public address.
struct PortShare {
    QUuid id;
    int port = 0;
    ShareProvider provider = ShareProvider::anonymousRelay;
    ShareLength length = ShareLength::twoHours;
    std::optional<QString> listener;
    ShareState state;
    std::optional<QUrl> address;
    // When the relay last handed out an address other than the one held.
    std::optional<QDateTime> addressChangedAt;
    QDateTime startedAt;
    std::optional<QDateTime> endsAt; // none until stopped

    bool operator==(const PortShare&) const = default;
};

} // namespace Features::Servers
