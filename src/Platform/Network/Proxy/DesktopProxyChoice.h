#pragma once

#include <QString>

#include <memory>

namespace Platform {
class DesktopProxy;
class DesktopSettings;
class SystemCommands;
} // namespace Platform

namespace Platform::Linux {

// The desktop proxy of this session, chosen once: KDE's when
// XDG_CURRENT_DESKTOP names KDE, else GNOME's where its proxy schema is
// installed, else the environment alone.
class DesktopProxyChoice {
public:
    // `settings` is the choice's own, used on the thread that uses the proxy.
    static std::unique_ptr<DesktopProxy> make(const QString& currentDesktop, const SystemCommands& commands,
                                              std::unique_ptr<DesktopSettings> settings);
};

} // namespace Platform::Linux
