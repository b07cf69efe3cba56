#pragma once

#include "Core/Settings/Rules.h"
#include "Core/Settings/SettingsKeys.h"

#include <QList>
#include <QStringList>

namespace Features::Shelf {

// The shelf's keys, declared once.
class ShelfSettings {
public:
    // Whether the panel stays open after a drag out and when the shelf empties.
    static inline const Core::Setting<bool> pinned{QStringLiteral("shelf.pinned"), false, Core::Rules::switchValue()};
    // The file paths an older shelf kept; read once, then emptied.
    static inline const Core::Setting<QStringList> legacyItems{QStringLiteral("shelf.items"), {}, Core::Rules::texts()};
    // The global shortcut that shows or hides the panel.
    static inline const QString shortcut = Core::SettingsKeys::shelfShortcut;

    static QList<Core::SettingDeclaration> declarations()
    {
        return {pinned.declaration(), legacyItems.declaration(), {shortcut}};
    }
};

} // namespace Features::Shelf
