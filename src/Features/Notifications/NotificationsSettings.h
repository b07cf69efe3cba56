#pragma once

#include "Core/Settings/Rules.h"

#include <QList>

namespace Features::Notifications {

// The notification mirror's one key, declared once.
class NotificationsSettings {
public:
    // Whether recent notifications are kept; absent means off.
    static inline const Core::Setting<bool> mirrorEnabled{QStringLiteral("notifications.mirrorEnabled"), false,
                                                          Core::Rules::switchValue()};

    static QList<Core::SettingDeclaration> declarations() { return {mirrorEnabled.declaration()}; }
};

} // namespace Features::Notifications
