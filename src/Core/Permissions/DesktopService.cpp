#include "Core/Permissions/DesktopService.h"

#include "Platform/Permissions/PermissionProbe.h"

namespace Core {

const QList<DesktopService>& DesktopService::all()
{
    static const QList<DesktopService> services{
        {QStringLiteral("org.freedesktop.Notifications"), false, QStringLiteral("Notification server"),
         QStringLiteral("Alerts, timers and reminders")},
        {QStringLiteral("org.freedesktop.FileManager1"), false, QStringLiteral("File manager"),
         QStringLiteral("Showing a file in its folder")},
        {QStringLiteral("org.a11y.Bus"), false, QStringLiteral("Accessibility bus"),
         QStringLiteral("Acting on the selection and reading the front app's menus")},
        {QStringLiteral("org.freedesktop.NetworkManager"), true, QStringLiteral("NetworkManager"),
         QStringLiteral("The Wi-Fi network's name and VPN connections")},
        {QStringLiteral("org.freedesktop.login1"), true, QStringLiteral("logind"),
         QStringLiteral("Locking the screen, sleep and keeping awake")},
    };
    return services;
}

PermissionState DesktopService::state(const DesktopService& service, Platform::PermissionProbe& probe)
{
    const std::optional<bool> runs = probe.serviceRuns(service.busName, service.systemBus);
    if (!runs)
        return PermissionState::unknown(service.systemBus ? QStringLiteral("No system bus")
                                                          : QStringLiteral("No session bus"));
    return *runs ? PermissionState::allowed() : PermissionState::notAllowed();
}

QString DesktopService::stateText(const PermissionState& state)
{
    switch (state.kind()) {
    case PermissionState::Case::allowed: return QStringLiteral("Running");
    case PermissionState::Case::notAllowed: return QStringLiteral("Not running");
    case PermissionState::Case::notAsked:
    case PermissionState::Case::unknown: break;
    }
    return state.text();
}

std::optional<DesktopService> DesktopService::withBusName(const QString& busName)
{
    for (const DesktopService& service : all())
        if (service.busName == busName)
            return service;
    return std::nullopt;
}

} // namespace Core
