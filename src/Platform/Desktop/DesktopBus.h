#pragma once

#include <QString>

class QDBusConnection;

namespace Platform {

// The message bus the desktop's services answer on: the session bus, or a
// bus at a given address, as tests start one.
class DesktopBus {
public:
    static QDBusConnection connection(const QString& address);
};

} // namespace Platform
