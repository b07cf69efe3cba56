#pragma once

#include "Core/Settings/Setting.h"

#include <QList>
#include <QString>

#include <optional>

namespace Core {
class SettingsRules;
}

namespace Features::WhatsNew {

// The highest build What's New has settled (shown or passed over), kept as
// a whole number; never lowered.
class WhatsNewSettings {
public:
    static inline const QString lastSeenBuildKey = QStringLiteral("whatsNew.lastSeenBuild");

    static std::optional<qint64> lastSeenBuild(const Core::SettingsRules& rules);
    static void setLastSeenBuild(Core::SettingsRules& rules, qint64 build);
    static QList<Core::SettingDeclaration> declarations() { return {{lastSeenBuildKey}}; }
};

} // namespace Features::WhatsNew
