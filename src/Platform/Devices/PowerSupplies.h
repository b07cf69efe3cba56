#pragma once

#include "Platform/Devices/PowerSupply.h"

#include <QList>

namespace Platform {

// The power supplies the kernel knows of, read anew on every call. Safe from
// any thread; a supply that cannot be read is left out.
class PowerSupplies {
public:
    virtual ~PowerSupplies() = default;

    virtual QList<PowerSupply> supplies() const = 0;
};

} // namespace Platform
