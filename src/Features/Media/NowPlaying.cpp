#include "Features/Media/NowPlaying.h"

#include <QStringList>

namespace Features::Media {

namespace {

std::optional<QString> metadataText(const QVariantMap& metadata, const QString& key)
{
    const QVariant value = metadata.value(key);
    const QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", "))
                                                                  : value.toString();
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

} // namespace

std::optional<NowPlaying> NowPlaying::fromMpris(MediaPlayer player, const QString& status, const QVariantMap& metadata)
{
    const std::optional<PlayerState> state = MediaPlayers::stateFromStatus(status.trimmed());
    if (!state)
        return std::nullopt;
    NowPlaying playing{player, *state};
    if (*state == PlayerState::stopped)
        return playing;
    playing.title = metadataText(metadata, QStringLiteral("xesam:title"));
    playing.artist = metadataText(metadata, QStringLiteral("xesam:artist"));
    playing.album = metadataText(metadata, QStringLiteral("xesam:album"));
    return playing;
}

QString NowPlaying::shownPlayerName() const
{
    return playerName.isEmpty() ? MediaPlayers::name(player) : playerName;
}

std::optional<QString> NowPlaying::summary() const
{
    if (!title)
        return std::nullopt;
    if (artist)
        return *title + QStringLiteral(" by ") + *artist;
    return *title;
}

} // namespace Features::Media
