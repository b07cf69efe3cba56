#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace Platform {
class DesktopSettings;
}

namespace Features::WaterReminder {

// Whether the person asked the desktop for less motion: GNOME's animations
// switched off, or KDE's animation speed at 0. Anything unread is off.
class WaterMotionPreference {
public:
    static bool reduces(const std::optional<QVariant>& gnomeAnimations, const std::optional<QString>& kdeFactor);
    // Read now: GNOME through the desktop's settings (a schema that is not
    // installed reads absent), KDE from "kdeglobals" in `configFolder`.
    static bool read(Platform::DesktopSettings& settings, const QString& configFolder);
};

} // namespace Features::WaterReminder
