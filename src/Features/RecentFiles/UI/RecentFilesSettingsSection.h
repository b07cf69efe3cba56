#pragma once

#include <QStringList>

#include <functional>

namespace Core {
class SettingsRules;
}

namespace UI {
class SettingsGroup;
}

namespace Features::RecentFiles {

// The Files and Disks pane's "Recent files": how many files show, 3 to 30;
// each step is saved as it stands and `rescan` runs at once.
class RecentFilesSettingsSection {
public:
    static UI::SettingsGroup* make(Core::SettingsRules& rules, std::function<void()> rescan);
    static QStringList labels();
};

} // namespace Features::RecentFiles
