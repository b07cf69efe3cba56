#include "Features/Servers/Sharing/SharedPortLines.h"

#include "Features/Servers/Sharing/PortShare.h"
#include "Features/Servers/Sharing/ShareRelay.h"
#include "Features/Servers/Sharing/ShareRules.h"

namespace Features::Servers::SharedPortLines {

QString status(const PortShare& share, const QDateTime& now)
{
    switch (share.state.kind) {
    case ShareState::Kind::up:
        return share.endsAt ? ShareRules::timeLeft(*share.endsAt, now) : QStringLiteral("Until stopped");
    case ShareState::Kind::retrying: return QStringLiteral("Reconnecting…");
    case ShareState::Kind::connecting:
        return share.address ? QStringLiteral("Reconnecting…") : QStringLiteral("Connecting…");
    case ShareState::Kind::ended: return QStringLiteral("Ended");
    }
    return QString();
}

std::optional<QString> note(const PortShare& share, const ShareRelays& relays)
{
    if (share.state.kind == ShareState::Kind::ended)
        return share.state.ending.message();
    if (share.addressChangedAt) {
        return relays.of(share.provider).displayName
             + QStringLiteral(" changed the address. The link sent earlier no longer works.");
    }
    return std::nullopt;
}

QString explanation(const ShareRelays& relays)
{
    return QStringLiteral("Put a dev server on a public https address through ") + relays.anonymous.displayName
         + QStringLiteral(" or ") + relays.keyed.displayName + QStringLiteral(", for as long as you choose.");
}

} // namespace Features::Servers::SharedPortLines
