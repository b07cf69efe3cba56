#pragma once

#include <QString>

namespace Features::Hub {

// Where the hub keeps its shortcut: a key of the shell's shortcuts, read and
// written through Core::Defaults and Shell::ShortcutSetting.
struct HubSettings {
    static const QString shortcutKey;
};

} // namespace Features::Hub
