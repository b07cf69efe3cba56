#pragma once

#include "Base/Result.h"

#include <QString>

namespace Platform {
class PermissionProbe;
}

namespace Core {

// The Privacy & Security pages of the system settings, each reached by the
// fixed address prefix and the page's anchor.
class PrivacySettings {
public:
    static QString address(const QString& anchor);
    // Opens the page. An address that does not parse is ignored. The failure
    // says why nothing opened, if the system says so.
    static Base::Result<void> open(const QString& anchor, Platform::PermissionProbe& probe);
};

} // namespace Core
