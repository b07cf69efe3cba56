#pragma once

#include "Core/Settings/Rules.h"

#include <QList>

namespace Features::WindowSwitcher {

// The switcher's and the task bar previews' keys, declared once. The
// shortcut is a stored global shortcut, read and written through
// Shell::ShortcutSetting under `shortcutKey`.
class WindowSwitcherSettings {
public:
    static inline const Core::Setting<bool> enabled{QStringLiteral("switcher.enabled"), false,
                                                    Core::Rules::switchValue()};
    static inline const Core::Setting<bool> replacesCommandTab{QStringLiteral("switcher.replacesCommandTab"), false,
                                                               Core::Rules::switchValue()};
    static inline const Core::Setting<bool> showsPreviews{QStringLiteral("switcher.showsPreviews"), false,
                                                          Core::Rules::switchValue()};
    static inline const Core::Setting<bool> dockPreviews{QStringLiteral("dockPreviews.enabled"), false,
                                                         Core::Rules::switchValue()};
    static inline const Core::Setting<bool> dockThumbnails{QStringLiteral("dockPreviews.showThumbnails"), false,
                                                           Core::Rules::switchValue()};
    static inline const QString shortcutKey = QStringLiteral("switcher.shortcut");
    static inline const QString shortcutOwner = QStringLiteral("switcherShortcut");

    static QList<Core::SettingDeclaration> declarations()
    {
        return {enabled.declaration(), replacesCommandTab.declaration(), showsPreviews.declaration(),
                dockPreviews.declaration(), dockThumbnails.declaration()};
    }
};

} // namespace Features::WindowSwitcher
