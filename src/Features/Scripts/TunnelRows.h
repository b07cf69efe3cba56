#pragma once

#include "Shell/Palette/Action.h"

#include <QList>

namespace Features::Servers {
class TunnelService;
}

namespace Features::Scripts {

// A row per ssh tunnel that starts or stops it; a running one shows unasked.
class TunnelRows {
public:
    static QList<Shell::Action> rows(Servers::TunnelService& tunnels);
};

} // namespace Features::Scripts
