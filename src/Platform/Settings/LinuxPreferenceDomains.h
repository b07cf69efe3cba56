#pragma once

#include "Platform/Settings/PreferenceDomains.h"

namespace Platform::Linux {

// The desktop keeps no preference domains of the kind other programs read
// here, so every domain is absent.
class LinuxPreferenceDomains : public PreferenceDomains {
public:
    QVariant value(const QString&, const QString&) const override { return {}; }
};

} // namespace Platform::Linux
