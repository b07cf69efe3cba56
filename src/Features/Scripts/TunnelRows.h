#pragma once

#include "Features/Servers/TunnelService.h"
#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>

namespace Features::Scripts {

// A row per ssh tunnel that starts or stops it; a running one shows unasked.
class TunnelRows {
public:
    // Up, connecting or retrying.
    using IsActive = std::function<bool(const QUuid&)>;
    using Toggle = std::function<void(const QUuid&)>;

    static QList<Shell::Action> rows(const QList<Servers::Tunnel>& tunnels, const IsActive& isActive, Toggle toggle);
    static bool isActive(Servers::TunnelState::Kind kind);
};

} // namespace Features::Scripts
