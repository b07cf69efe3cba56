#pragma once

#include "Core/Permissions/TessaryPermission.h"
#include "Core/Settings/Records/PanelSectionPreference.h"

#include <QList>

namespace Features::Welcome {

// The permissions the welcome's last step may list, in their order.
enum class WelcomePermission { accessibility, screenRecording, wifiName };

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
};

} // namespace Features::Welcome
