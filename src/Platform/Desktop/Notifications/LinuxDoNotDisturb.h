#pragma once

#include "Platform/Desktop/Notifications/DoNotDisturb.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace Platform {
class DesktopSettings;
}

namespace Platform::Linux {

// The do-not-disturb of the desktop XDG_CURRENT_DESKTOP names: GNOME's
// banners setting (org.gnome.desktop.notifications show-banners, on while
// it is false), Xfce's notification daemon's /do-not-disturb through
// xfconf-query (an argument vector, no shell), KDE's notification server's
// Inhibit on the session bus (or the bus at `busAddress`): the inhibition
// is this object's to take back, and the server ends it when Tessary's
// connection goes, so a crash leaves nothing on. Elsewhere there is none.
// Each run of xfconf-query and each bus call waits a bounded while; one
// that runs out of it reads as the service not answering.
class LinuxDoNotDisturb : public DoNotDisturb {
public:
    // With GSettings of its own, since it is asked off the GUI thread.
    LinuxDoNotDisturb();
    LinuxDoNotDisturb(DesktopSettings& settings, const QByteArray& desktop = qgetenv("XDG_CURRENT_DESKTOP"),
                      QString xfconfQuery = QStringLiteral("/usr/bin/xfconf-query"), QString busAddress = {});
    ~LinuxDoNotDisturb() override;

    Base::Result<std::optional<bool>> isOn() override;
    bool setOn(bool on) override;

private:
    enum class Kind { none, gnome, xfce, kde };

    Base::Result<std::optional<bool>> inhibitedOnBus() const;
    bool inhibit();
    bool uninhibit();

    std::unique_ptr<DesktopSettings> m_ownSettings;
    DesktopSettings& m_settings;
    Kind m_kind = Kind::none;
    QString m_xfconfQuery;
    QString m_busAddress;
    std::optional<uint> m_inhibition;
};

} // namespace Platform::Linux
