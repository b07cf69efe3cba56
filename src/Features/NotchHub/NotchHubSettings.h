#pragma once

#include "Core/Settings/Rules.h"

#include <QList>
#include <QStringList>

namespace Features::NotchHub {

// The notch hub's keys, declared once.
class NotchHubSettings {
public:
    static inline const Core::Setting<bool> enabled{QStringLiteral("notchHub.enabled"), false, Core::Rules::switchValue()};
    static inline const Core::Setting<bool> hidesInFullScreen{QStringLiteral("notchHub.hidesInFullScreen"), true,
                                                              Core::Rules::switchValue()};
    static inline const Core::Setting<bool> showsLevelHUD{QStringLiteral("notchHub.showsLevelHUD"), false,
                                                          Core::Rules::switchValue()};
    // The chosen switches' ids, in order; a stored value that is not a list
    // of texts reads as none.
    static inline const Core::Setting<QStringList> controls{QStringLiteral("notchHub.controls"), {}, Core::Rules::texts()};

    static QList<Core::SettingDeclaration> declarations();
};

} // namespace Features::NotchHub
