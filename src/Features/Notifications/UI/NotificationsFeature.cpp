#include "Features/Notifications/UI/NotificationsFeature.h"

#include "Core/Settings/Defaults.h"
#include "Features/Notifications/NotificationMirrorService.h"
#include "Features/Notifications/NotificationsSettings.h"
#include "Features/Notifications/RecentNotificationsControl.h"
#include "Features/Notifications/UI/NotificationAppIcon.h"
#include "Features/Notifications/UI/NotificationMirrorSettingsSection.h"
#include "Features/Notifications/UI/RecentNotificationsPanelController.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Features/Notifications/NotificationPaletteSource.h"
#include "Shell/Contributions.h"
#include "Shell/Palette/PaletteSlot.h"
#include "Shell/Settings/SettingsPanes.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "UI/FeatureContext.h"
#include "UI/Settings/SettingsWindowController.h"

namespace Features::Notifications {

NotificationsFeature::NotificationsFeature(Platform::Backends& platform)
    : m_platform(platform)
    , m_service(std::make_unique<NotificationMirrorService>(NotificationMirrorService::Dependencies{
          platform.desktop().notificationSource(), platform.applications().catalogue(),
          platform.applications().runningApplications(), platform.desktop().frontmostApplication()}))
{
}

NotificationsFeature::~NotificationsFeature() = default;

RecentNotificationsPanelController& NotificationsFeature::panel()
{
    if (!m_panel) {
        m_icons = std::make_unique<NotificationAppIcon>(m_platform.applications().catalogue(),
                                                        m_platform.applications().runningApplications());
        m_panel = std::make_unique<RecentNotificationsPanelController>(
            *m_service, *m_icons, m_platform.clipboard().pasteboard(), m_platform.desktop().ownWindows(), m_openSettings,
            m_windowRoom ? *m_windowRoom : UI::WindowRoom());
    }
    return *m_panel;
}

void NotificationsFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    Core::SettingsRules& settings = context.defaults.rules();
    NotificationMirrorService& service = *m_service;
    m_windowRoom = &context.windowRoom;
    // At the switch that turns the list on, which is what the way in is for.
    m_openSettings = [&window = context.settingsWindow] {
        window.show(Shell::SettingsPanes::id(Shell::SettingsPane::alerts), NotificationMirrorSettingsSection::switchTitle());
    };
    contributions.add(Shell::Contributions::Settings{QStringLiteral("notifications"),
                                                     NotificationsSettings::declarations()});
    contributions.add(Shell::Contributions::FollowUp{
        Shell::FeatureLauncher::FollowUp::notificationMirror,
        [&service, &settings](const QSet<Shell::BackgroundService>&) {
            const bool wanted = settings.read(NotificationsSettings::mirrorEnabled);
            if (wanted && !service.isRunning())
                service.start();
            else if (!wanted && service.isRunning())
                service.stop();
        }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopMonitors, [&service] { service.stop(); }});
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::openRecentNotifications,
        [this](const QVariant&) { panel().show(); },
        [&settings](Shell::StatusMenuState& state) {
            state.notificationsMirrorEnabled = settings.read(NotificationsSettings::mirrorEnabled);
        },
    });
    contributions.add(Shell::Contributions::Control{
        QStringLiteral("system"), 10, [&service, &settings, &launcher = context.launcher] {
            return QList<Shell::Control>{RecentNotificationsControl::make(
                settings, service.needsAccessibility(), [&launcher] { launcher.reconcile(); })};
        }});
    contributions.add(Shell::Contributions::HubPlace{QStringLiteral("tool.notifications"), [this] { panel().show(); }});
    m_paletteRows = std::make_unique<NotificationPaletteSource>(service, [this] { panel().show(); });
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::notifications, m_paletteRows.get()});
    contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::alerts,
        .position = 100,
        .labels = NotificationMirrorSettingsSection::labels(),
        .make = [this, &settings, &launcher = context.launcher] {
            return static_cast<QWidget*>(new NotificationMirrorSettingsSection(
                *m_service, settings, [&launcher] { launcher.reconcile(); }, [this] { panel().show(); }));
        },
    });
}

} // namespace Features::Notifications
