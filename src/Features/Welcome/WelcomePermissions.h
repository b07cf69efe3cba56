#pragma once

#include "Core/Permissions/PermissionState.h"
#include "Core/Permissions/TessaryPermission.h"
#include "Core/Settings/Records/PanelSectionPreference.h"

#include <QList>

#include <optional>

namespace Features::Welcome {

// What the welcome's last step may list, in its order: the X11 session, the
// input devices (the gates Linux puts before those features) and the Wi-Fi
// name, which NetworkManager tells.
enum class WelcomePermission { x11Session, inputDevices, wifiName };

// Which of them the choices so far make useful, worked out afresh each time.
class WelcomePermissions {
public:
    struct Choices {
        QList<Core::PanelSectionPreference> sections;
        bool clipboardHistory = false;
        // What other features' stored choices make useful (snippets on, a
        // window or capture shortcut stored).
        QList<Core::TessaryPermission::Kind> wantedByOthers = {};
    };

    static QList<WelcomePermission> needed(const Choices& choices);
    static QString title(WelcomePermission permission);
    static QString explanation(WelcomePermission permission);
    // The step's subtitle for that needed set.
    static QString subtitle(bool nothingNeeded);

    // The desktop service that tells the Wi-Fi name.
    static QString wifiNameService();
    // What the Wi-Fi row says in place of asking while that service does not
    // run or cannot be reached ("NetworkManager: No system bus"), as
    // Settings, Permissions says it; nothing once it runs.
    static std::optional<QString> wifiNameBlocked(const Core::PermissionState& networkManager);
};

} // namespace Features::Welcome
