#pragma once

#include "Platform/Displays/DdcReply.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace Platform {

// External displays reachable over DDC/CI. Every call blocks on the I2C bus
// (a query takes at least 50 ms): never on the GUI thread.
class DdcDisplays {
public:
    virtual ~DdcDisplays() = default;

    // The displays the bus found, by the first block of their EDID, in the
    // bus's order; each one's index is its place in this list until the
    // next call.
    virtual QList<QByteArray> edids() = 0;
    virtual std::optional<DdcReply> query(int display, uint8_t code) = 0;
    virtual bool set(int display, uint8_t code, uint16_t value) = 0;
};

} // namespace Platform
