#pragma once

#include "Shell/Settings/SettingsPane.h"

#include <QList>
#include <QString>

namespace Shell {

// One group of the settings sidebar as listed: its title and its panes in
// the group's order.
struct SettingsPaneGroupListing {
    SettingsPaneGroup group;
    QString title;
    QList<SettingsPane> panes;

    bool operator==(const SettingsPaneGroupListing&) const = default;
};

} // namespace Shell
