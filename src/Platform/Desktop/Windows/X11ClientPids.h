#pragma once

#include <QHash>
#include <QList>

#include <cstdint>
#include <optional>

namespace Platform::Linux {

class X11DisplayConnection;

// The pids of windows that name none (_NET_WM_PID), as the X server knows
// their clients' processes (X-Resource 1.2), asked in one round trip.
// Whether the server has the extension is learnt once.
class X11ClientPids {
public:
    QHash<uint32_t, qint32> of(X11DisplayConnection& display, const QList<uint32_t>& windows);

private:
    std::optional<bool> m_hasResources;
};

} // namespace Platform::Linux
