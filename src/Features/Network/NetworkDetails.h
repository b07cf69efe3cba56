#pragma once

#include "Features/Network/WiFiDetails.h"

#include <QStringList>

namespace Features::Network {

// One snapshot of the current connection.
struct NetworkDetails {
    std::optional<QString> interface;
    std::optional<QString> localIP;
    std::optional<QString> gateway;
    QStringList dnsServers;
    std::optional<WiFiDetails> wifi;

    bool operator==(const NetworkDetails&) const = default;

    static NetworkDetails empty() { return {}; }
};

} // namespace Features::Network
