#include "Features/Network/VPNRowPresentation.h"

namespace Features::Network {

namespace {

using Status = VPNConnection::Status;

VPNRowPresentation byStatus(Status status)
{
    switch (status) {
    case Status::disconnected: return {QStringLiteral("Not connected"), VPNRowPresentation::Dot::secondary, false, false, true};
    case Status::connecting: return {QStringLiteral("Connecting"), VPNRowPresentation::Dot::orange, true, true, false};
    case Status::connected: return {QStringLiteral("Connected"), VPNRowPresentation::Dot::green, false, true, true};
    case Status::disconnecting: return {QStringLiteral("Disconnecting"), VPNRowPresentation::Dot::orange, true, false, false};
    case Status::unavailable: break;
    }
    return {QStringLiteral("Unavailable"), VPNRowPresentation::Dot::red, false, false, false};
}

} // namespace

VPNRowPresentation VPNRowPresentation::of(const VPNConnection& connection)
{
    VPNRowPresentation row = byStatus(connection.status);
    if (!connection.isEnabled) {
        row.statusText = QStringLiteral("Inactive in the desktop's Settings");
        row.switchIsEnabled = false;
    }
    return row;
}

bool VPNRowPresentation::flipDisconnects(const VPNConnection& connection)
{
    return connection.status == Status::connecting || connection.status == Status::connected;
}

} // namespace Features::Network
