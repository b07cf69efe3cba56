#pragma once

#include "Core/Settings/Rules.h"

#include <QList>

namespace Features::Uninstaller {

// The uninstaller's keys, declared once.
class UninstallerSettings {
public:
    // Offer to clear what an app thrown away left.
    static inline const Core::Setting<bool> offersOnTrash{QStringLiteral("uninstaller.offersOnTrash"), false,
        Core::Rules::switchValue()};

    static QList<Core::SettingDeclaration> declarations() { return {offersOnTrash.declaration()}; }
};

} // namespace Features::Uninstaller
