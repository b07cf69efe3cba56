#include "Features/Media/MediaSettings.h"

#include "Core/Settings/Defaults.h"

#include <algorithm>

namespace Features::Media {

QList<Core::SettingDeclaration> MediaSettings::declarations()
{
    return {Declared::granted.declaration()};
}

MediaSettings::MediaSettings(Core::Defaults& defaults)
    : m_defaults(defaults)
{
}

QSet<MediaPlayer> MediaSettings::granted() const
{
    QSet<MediaPlayer> players;
    for (const QString& raw : m_defaults.rules().read(Declared::granted)) {
        if (const std::optional<MediaPlayer> player = MediaPlayers::fromRawValue(raw))
            players.insert(*player);
    }
    return players;
}

void MediaSettings::remember(MediaPlayer player, bool granted)
{
    if (const std::optional<QStringList> list = remembered(m_defaults.rules().read(Declared::granted), player, granted))
        m_defaults.rules().write(Declared::granted, *list);
}

std::optional<QStringList> MediaSettings::remembered(const QStringList& stored, MediaPlayer player, bool granted)
{
    QSet<QString> set(stored.cbegin(), stored.cend());
    if (granted)
        set.insert(MediaPlayers::rawValue(player));
    else
        set.remove(MediaPlayers::rawValue(player));
    QStringList list(set.cbegin(), set.cend());
    std::sort(list.begin(), list.end());
    QStringList before = stored;
    std::sort(before.begin(), before.end());
    if (list == before)
        return std::nullopt;
    return list;
}

} // namespace Features::Media
