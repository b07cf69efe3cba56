#pragma once

#include "Shell/FeatureModule.h"

#include <functional>
#include <memory>

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
class WindowRoom;
}

namespace Features::Notifications {

class NotificationAppIcon;
class NotificationMirrorService;
class NotificationPaletteSource;
class RecentNotificationsPanelController;

// The notification mirror: owns the service that keeps recent desktop
// notifications in memory, and, made on first use, the panel that lists
// them and its icons. Brings the shell its switch's key, the launcher's
// follow-up that starts and stops the mirror with it, the status menu's
// "Recent Notifications", the hub's place, and its section of the alerts pane.
class NotificationsFeature : public Shell::FeatureModule {
public:
    explicit NotificationsFeature(Platform::Backends& platform);
    ~NotificationsFeature() override;

    void install(UI::FeatureContext& context);

    NotificationMirrorService& service() { return *m_service; }
    RecentNotificationsPanelController& panel();

private:
    Platform::Backends& m_platform;
    std::unique_ptr<NotificationMirrorService> m_service;
    std::unique_ptr<NotificationPaletteSource> m_paletteRows;
    std::unique_ptr<NotificationAppIcon> m_icons;
    std::unique_ptr<RecentNotificationsPanelController> m_panel;
    std::function<void()> m_openSettings;
    // The composition's, taken at install.
    const UI::WindowRoom* m_windowRoom = nullptr;
};

} // namespace Features::Notifications
