#pragma once

#include <QString>

class QDBusConnection;

namespace Platform {

// The message bus the desktop's services answer on: the session bus, or a
// bus at a given address, as tests start one.
class DesktopBus {
public:
    static QDBusConnection connection(const QString& address);
    // Drops the connection to the bus at `address`; calls still waiting on it
    // end with an error.
    static void disconnect(const QString& address);
};

} // namespace Platform
