#include "Features/Welcome/WelcomePermissions.h"

#include "Core/Permissions/DesktopService.h"
#include "Core/Permissions/SystemGate.h"

#include <QString>

#include <algorithm>

namespace Features::Welcome {

QList<WelcomePermission> WelcomePermissions::needed(const Choices& choices)
{
    const auto enabled = [&choices](Core::PanelSection section) {
        return std::any_of(choices.sections.cbegin(), choices.sections.cend(),
                           [section](const Core::PanelSectionPreference& entry) {
                               return entry.section == section && entry.isEnabled;
                           });
    };
    const auto wanted = [&choices](Core::TessaryPermission::Kind permission) {
        return choices.wantedByOthers.contains(permission);
    };
    QList<WelcomePermission> needed;
    // Snippets, window shortcuts and capture all work through the X server.
    if (choices.clipboardHistory || enabled(Core::PanelSection::clipboard)
        || wanted(Core::TessaryPermission::accessibility) || wanted(Core::TessaryPermission::screenRecording))
        needed.append(WelcomePermission::x11Session);
    // Keyboard cleaning takes the keyboards themselves.
    if (enabled(Core::PanelSection::keyboard))
        needed.append(WelcomePermission::inputDevices);
    if (enabled(Core::PanelSection::network))
        needed.append(WelcomePermission::wifiName);
    return needed;
}

QString WelcomePermissions::title(WelcomePermission permission)
{
    switch (permission) {
    case WelcomePermission::x11Session: return Core::SystemGate(Core::SystemGate::x11Session).title();
    case WelcomePermission::inputDevices: return Core::SystemGate(Core::SystemGate::inputDevices).title();
    case WelcomePermission::wifiName: return QStringLiteral("Wi-Fi name");
    }
    return {};
}

QString WelcomePermissions::explanation(WelcomePermission permission)
{
    switch (permission) {
    case WelcomePermission::x11Session: return Core::SystemGate(Core::SystemGate::x11Session).explanation();
    case WelcomePermission::inputDevices: return Core::SystemGate(Core::SystemGate::inputDevices).explanation();
    case WelcomePermission::wifiName:
        return QStringLiteral("The name of your Wi-Fi network, which NetworkManager tells Tessary. Tessary never "
                              "reads your position.");
    }
    return {};
}

QString WelcomePermissions::subtitle(bool nothingNeeded)
{
    if (nothingNeeded)
        return QStringLiteral("Nothing you chose needs more than Tessary has. A feature that needs something later "
                              "says so when you first use it.");
    return QStringLiteral("Some features need your system to give them something first. Each is optional: a feature "
                          "without it says so and the rest of Tessary works. Settings, Permissions shows how to give "
                          "each one.");
}

QString WelcomePermissions::wifiNameService()
{
    return QStringLiteral("org.freedesktop.NetworkManager");
}

std::optional<QString> WelcomePermissions::wifiNameBlocked(const Core::PermissionState& networkManager)
{
    if (networkManager.kind() == Core::PermissionState::Case::allowed)
        return std::nullopt;
    const std::optional<Core::DesktopService> service = Core::DesktopService::withBusName(wifiNameService());
    return (service ? service->name : wifiNameService()) + QStringLiteral(": ")
           + Core::DesktopService::stateText(networkManager);
}

} // namespace Features::Welcome
