#include "Features/Welcome/WelcomePermissions.h"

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
    if (choices.clipboardHistory || enabled(Core::PanelSection::clipboard) || enabled(Core::PanelSection::keyboard)
        || wanted(Core::TessaryPermission::accessibility))
        needed.append(WelcomePermission::accessibility);
    if (wanted(Core::TessaryPermission::screenRecording))
        needed.append(WelcomePermission::screenRecording);
    if (enabled(Core::PanelSection::network))
        needed.append(WelcomePermission::wifiName);
    return needed;
}

QString WelcomePermissions::title(WelcomePermission permission)
{
    switch (permission) {
    case WelcomePermission::accessibility: return QStringLiteral("Accessibility");
    case WelcomePermission::screenRecording: return QStringLiteral("Screen Recording");
    case WelcomePermission::wifiName: return QStringLiteral("Location");
    }
    return {};
}

QString WelcomePermissions::explanation(WelcomePermission permission)
{
    switch (permission) {
    case WelcomePermission::accessibility:
        return QStringLiteral("Pasting from clipboard history, typing snippets, moving windows, keyboard cleaning, "
                              "searching the front app's menus, acting on the selection, keeping recent "
                              "notifications, noticing when a chosen app's last window closes, the app switcher and "
                              "window previews, and the mouse and keyboard changes you switch on.");
    case WelcomePermission::screenRecording:
        return QStringLiteral("Screenshots, recordings, pins and copying text off the screen, only when you take "
                              "one, and window pictures in the app switcher and window previews when you choose them.");
    case WelcomePermission::wifiName:
        return QStringLiteral("The name of your Wi-Fi network. Tessary never reads your position.");
    }
    return {};
}

QString WelcomePermissions::subtitle(bool nothingNeeded)
{
    if (nothingNeeded)
        return QStringLiteral("Nothing you chose needs a permission. A feature that needs one later asks when you "
                              "first use it.");
    return QStringLiteral("Some features need your approval. Each one is optional: a feature without its permission "
                          "says so and the rest of Tessary works. You can allow them later in Settings, Permissions.");
}

} // namespace Features::Welcome
