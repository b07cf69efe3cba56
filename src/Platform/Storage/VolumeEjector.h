#pragma once

#include "Base/Result.h"

#include <QString>

#include <functional>

namespace Platform {

// Unmounts a volume and ejects or powers off its drive, without blocking:
// `done` runs on the calling thread's event loop with success or the
// system's reason for refusing.
class VolumeEjector {
public:
    virtual ~VolumeEjector() = default;

    virtual void eject(const QString& deviceName, std::function<void(Base::Result<void>)> done) = 0;
};

} // namespace Platform
