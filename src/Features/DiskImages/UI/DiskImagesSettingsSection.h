#pragma once

#include <QStringList>

#include <functional>

namespace Core {
class SettingsRules;
}

namespace UI {
class SettingsGroup;
}

namespace Features::DiskImages {

// The Files and Disks pane's "Disk images": the install offer's switch,
// applied at once, and the install window, whatever the switch says.
class DiskImagesSettingsSection {
public:
    struct Ways {
        std::function<void()> applyWatching;
        std::function<void()> showInstallWindow;
    };

    static UI::SettingsGroup* make(Core::SettingsRules& rules, Ways ways);
    static QStringList labels();
    static const QString footer;
};

} // namespace Features::DiskImages
