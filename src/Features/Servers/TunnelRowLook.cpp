#include "Features/Servers/TunnelRowLook.h"

#include "Features/Servers/Tunnel.h"
#include "Features/Servers/TunnelState.h"

#include <cmath>

namespace Features::Servers {

TunnelRowLook TunnelRowLook::of(const Tunnel& tunnel, const TunnelState& state, const QDateTime& now)
{
    const QString stop = QStringLiteral("Stop the tunnel");
    const QString start = QStringLiteral("Start the tunnel");
    switch (state.kind) {
    case TunnelState::Kind::up: return {Dot::green, tunnel.summary(), false, true, stop};
    case TunnelState::Kind::connecting:
        return {Dot::yellow, QStringLiteral("Connecting\u2026  ") + tunnel.summary(), false, true, stop};
    case TunnelState::Kind::retrying:
        return {Dot::yellow,
                QStringLiteral("Retrying in %1s: ").arg(secondsUntil(state.at, now)) + state.message, true, true, stop};
    case TunnelState::Kind::failed: return {Dot::orange, state.message, true, false, start};
    case TunnelState::Kind::stopped: break;
    }
    return {Dot::dim, tunnel.summary(), false, false, start};
}

qint64 TunnelRowLook::secondsUntil(const QDateTime& at, const QDateTime& now)
{
    const double seconds = double(now.msecsTo(at)) / 1000.0;
    return seconds <= 0 ? 0 : qint64(std::round(seconds));
}

} // namespace Features::Servers
