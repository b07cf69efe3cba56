#pragma once

#include "Platform/Desktop/DoNotDisturb.h"

#include <QByteArray>
#include <QString>

namespace Platform {
class DesktopSettings;
}

namespace Platform::Linux {

// The do-not-disturb of the desktop XDG_CURRENT_DESKTOP names: GNOME's
// banners setting (org.gnome.desktop.notifications show-banners, on while
// it is false), Xfce's notification daemon's /do-not-disturb through
// xfconf-query (an argument vector, no shell). Elsewhere there is none.
class LinuxDoNotDisturb : public DoNotDisturb {
public:
    LinuxDoNotDisturb(DesktopSettings& settings, const QByteArray& desktop = qgetenv("XDG_CURRENT_DESKTOP"),
                      QString xfconfQuery = QStringLiteral("/usr/bin/xfconf-query"));

    std::optional<bool> isOn() override;
    bool setOn(bool on) override;

private:
    enum class Kind { none, gnome, xfce };

    DesktopSettings& m_settings;
    Kind m_kind = Kind::none;
    QString m_xfconfQuery;
};

} // namespace Platform::Linux
