#include "Features/Servers/Sharing/ShareEnding.h"

#include "Features/Servers/Sharing/ShareRelay.h"
#include "Features/Servers/TunnelFailure.h"

namespace Features::Servers {

QString ShareEnding::message() const
{
    switch (kind) {
    case Kind::localPortClosed:
        return QStringLiteral("The share ended: nothing is listening on port %1 any more.").arg(port);
    case Kind::failed: return text;
    case Kind::stopped: return QStringLiteral("Stopped.");
    case Kind::expired: return QStringLiteral("The share ended: its time was up.");
    case Kind::slept: return QStringLiteral("The share ended: this computer went to sleep.");
    case Kind::quit: return QStringLiteral("The share ended: Tessary quit.");
    case Kind::connectionDropped: return QStringLiteral("The share ended: the connection dropped.");
    case Kind::noAnswer: return QStringLiteral("The service did not answer.");
    }
    return text;
}

QString ShareEnding::reason(const TunnelFailure& failure, const ShareRelay& relay)
{
    using K = TunnelFailure::Kind;
    switch (failure.kind) {
    case K::network:
    case K::other: return failure.message;
    case K::hostKeyUnknown:
    case K::hostKeyChanged:
        return relay.displayName
             + QStringLiteral("'s key is not the one Tessary saw the first time, so nothing was shared. "
                              "Check the service's own site before trusting it again.");
    case K::authenticationFailed:
        if (relay.provider == ShareProvider::anonymousRelay)
            return relay.displayName + QStringLiteral(" refused the connection.");
        return relay.displayName
             + QStringLiteral(" did not accept an SSH key. It needs one: ssh-keygen makes it, and a key in the "
                              "agent or in ~/.ssh is used.");
    case K::forwardingFailed:
        return relay.displayName
             + QStringLiteral(" could not open the forward. Another share from this computer may still be closing.");
    }
    return failure.message;
}

} // namespace Features::Servers
