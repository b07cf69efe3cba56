#pragma once

#include "Shell/Settings/SettingsPane.h"

#include <QList>
#include <QString>

#include <optional>

namespace Shell {

// What is fixed of every settings pane whichever feature brings it: the id
// the window is opened at ("menuBar"), the raw value stored ids are made of
// ("Menu bar", so "settings.Menu bar" opens it from the palette), its
// sidebar group and the sidebar's order.
class SettingsPanes {
public:
    static QString id(SettingsPane pane);
    static std::optional<SettingsPane> fromID(const QString& id);
    // Exactly one of the 27 raw values, letter case and spaces included.
    static QString rawValue(SettingsPane pane);
    static std::optional<SettingsPane> fromRawValue(const QString& rawValue);
    static SettingsPaneGroup group(SettingsPane pane);
    // Every pane in declaration order.
    static QList<SettingsPane> all();
    // The groups in order, each with its panes in the group's order.
    static QList<SettingsPane> sidebarOrder();
};

} // namespace Shell
