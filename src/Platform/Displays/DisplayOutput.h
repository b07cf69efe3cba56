#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Platform {

// One output of the X server that drives a display now (it has a CRTC).
struct DisplayOutput {
    // The output's XID.
    uint32_t id = 0;
    // The connector's name ("eDP-1", "HDMI-2").
    QString connector;
    // The display's own name from its EDID; empty when it gives none.
    QString edidName;
    // See DisplayEdid::key; the connector stands in for the unit.
    QString key;
    // A laptop's own panel (connector type "Panel").
    bool isBuiltIn = false;
    // The first block of its EDID, which pairs it with its DDC/CI channel;
    // empty when it gives none.
    QByteArray edid;
    bool operator==(const DisplayOutput&) const = default;
};

} // namespace Platform
