#include "Features/Media/NowPlaying.h"

#include "Base/Text/CappedText.h"

#include <QStringList>

namespace Features::Media {

namespace {

// At most the field's length, read from a view so that a long text is not
// copied whole.
QString fieldText(QStringView text)
{
    return Base::cappedText(text.trimmed(), NowPlaying::longestField);
}

// Several texts joined until the field is full: a list may be long.
QString joinedToTheCap(const QStringList& texts)
{
    QString joined;
    for (const QString& text : texts) {
        if (joined.size() >= NowPlaying::longestField)
            break;
        const QString piece = fieldText(text);
        if (piece.isEmpty())
            continue;
        if (!joined.isEmpty())
            joined += QStringLiteral(", ");
        joined += piece;
    }
    return fieldText(joined);
}

std::optional<QString> metadataText(const QVariantMap& metadata, const QString& key)
{
    const QVariant value = metadata.value(key);
    const QString text = value.typeId() == QMetaType::QStringList ? joinedToTheCap(value.toStringList())
                                                                  : fieldText(value.toString());
    return text.isEmpty() ? std::nullopt : std::optional(text);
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
