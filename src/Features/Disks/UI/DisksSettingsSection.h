#pragma once

#include <QStringList>

#include <functional>

namespace Core {
class SettingsRules;
}

namespace UI {
class SettingsGroup;
}

namespace Features::Disks {

class DiskService;

// The Files and Disks pane's "Disks": under "Advanced", collapsed each time
// it is made, how often the drives are read, 1 to 10 s. A value let go of is
// saved; a running disk service is then stopped and `reconcile` starts it
// again at the new interval if something still needs it. A stopped one is
// left alone and reads the interval at its next start.
class DisksSettingsSection {
public:
    static UI::SettingsGroup* make(Core::SettingsRules& rules, DiskService& service, std::function<void()> reconcile);
    static QStringList labels();
};

} // namespace Features::Disks
