#pragma once

#include "Platform/Desktop/X11DisplayConnection.h"
#include "Platform/Input/HotKeys/MediaKeyGrabs.h"

namespace Platform::Linux {

// A media key is held when the X server refuses Tessary the same grab on
// the root window (a grab taken is let go at once). The connection is
// opened at the first question; without an X display nothing is known.
class X11MediaKeyGrabs : public MediaKeyGrabs {
public:
    X11MediaKeyGrabs();
    explicit X11MediaKeyGrabs(QByteArray displayName);

    std::optional<bool> isHeld(int64_t auxiliaryKey) override;

private:
    X11DisplayConnection m_display;
};

} // namespace Platform::Linux
