#pragma once

#include "Core/Settings/Rules.h"
#include "Features/Media/MediaPlayer.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

namespace Core {
class Defaults;
}

namespace Features::Media {

// The players whose control has answered before, over the one settings
// store; texts that name no player are ignored.
class MediaSettings {
public:
    struct Declared {
        static inline const Core::Setting<QStringList> granted{QStringLiteral("palette.mediaAutomationGranted"), {},
                                                               Core::Rules::texts()};
    };
    static QList<Core::SettingDeclaration> declarations();

    explicit MediaSettings(Core::Defaults& defaults);

    QSet<MediaPlayer> granted() const;
    // Adds or drops the player; writes only when the sorted list changes.
    void remember(MediaPlayer player, bool granted);

    // The stored list with the player added or dropped, sorted; none when
    // it would not change.
    static std::optional<QStringList> remembered(const QStringList& stored, MediaPlayer player, bool granted);

private:
    Core::Defaults& m_defaults;
};

} // namespace Features::Media
