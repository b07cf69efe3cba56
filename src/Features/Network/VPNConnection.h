#pragma once

#include <QString>

namespace Features::Network {

// A VPN configuration the system holds, as last read.
struct VPNConnection {
    enum class Status { disconnected, connecting, connected, disconnecting, unavailable };

    QString serviceID;
    QString name;
    bool isEnabled = true;
    Status status = Status::disconnected;

    bool operator==(const VPNConnection&) const = default;
};

} // namespace Features::Network
