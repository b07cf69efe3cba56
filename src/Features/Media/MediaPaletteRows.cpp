#include "Features/Media/MediaPaletteRows.h"

#include "Shell/Palette/PaletteWeights.h"

#include <algorithm>

namespace Features::Media {

namespace {

QStringList mediaWords(std::initializer_list<const char*> first)
{
    QStringList words;
    for (const char* word : first)
        words.append(QString::fromLatin1(word));
    words << QStringLiteral("music") << QStringLiteral("spotify") << QStringLiteral("song") << QStringLiteral("media");
    return words;
}

int mediaStateRank(PlayerState state)
{
    switch (state) {
    case PlayerState::playing:
        return 0;
    case PlayerState::paused:
        return 1;
    case PlayerState::stopped:
        break;
    }
    return 3;
}

QString mediaStateText(PlayerState state)
{
    switch (state) {
    case PlayerState::playing:
        return QStringLiteral("playing");
    case PlayerState::paused:
        return QStringLiteral("paused");
    case PlayerState::stopped:
        break;
    }
    return QStringLiteral("stopped");
}

// The row's title reads as the player's state: a paused song is not playing.
QString mediaRowTitleStart(PlayerState state)
{
    switch (state) {
    case PlayerState::playing:
        return QStringLiteral("Now playing: ");
    case PlayerState::paused:
        return QStringLiteral("Paused: ");
    case PlayerState::stopped:
        break;
    }
    return QStringLiteral("Stopped: ");
}

} // namespace

QString MediaPaletteRows::nothingToControl(MediaKeyReach keys)
{
    if (keys == MediaKeyReach::nothingTakesIt)
        return QStringLiteral("Your music player is not open, and no program here takes media keys");
    return QStringLiteral("Your music player is not open, and this session cannot send media keys");
}

QList<Shell::Action> MediaPaletteRows::controls(const Controls& state, const std::function<void(MediaCommand)>& send)
{
    std::optional<QString> subtitle;
    std::optional<QString> requirement;
    const QString asKey = QStringLiteral("Sent as the media key, to whatever is playing");
    if (state.running.isEmpty() || !state.target) {
        if (state.keys == MediaKeyReach::somewhere)
            subtitle = asKey;
        else
            requirement = nothingToControl(state.keys);
    } else {
        subtitle = MediaPlayers::atStart(state.targetName.isEmpty() ? MediaPlayers::name(*state.target) : state.targetName);
    }

    struct Command {
        MediaCommand command;
        const char* id;
        const char* title;
        const char* symbol;
        QStringList keywords;
        bool searchOnly;
    };
    const QList<Command> commands{
        {MediaCommand::playPause, "playPause", "Play or pause", "playpause",
         mediaWords({"play", "pause", "resume", "stop"}), state.running.isEmpty()},
        {MediaCommand::next, "next", "Next track", "forward", mediaWords({"next", "skip", "forward"}), true},
        {MediaCommand::previous, "previous", "Previous track", "backward", mediaWords({"previous", "back", "rewind"}),
         true},
    };
    QList<Shell::Action> rows;
    for (const Command& command : commands)
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("media.") + QLatin1String(command.id),
            .title = QString::fromLatin1(command.title),
            .symbol = QString::fromLatin1(command.symbol),
            .group = QStringLiteral("Music"),
            .run = [send, which = command.command] {
                if (send)
                    send(which);
            },
            .subtitle = subtitle,
            .keywords = command.keywords,
            .requirement = requirement,
            .isSearchOnly = command.searchOnly,
        });
    return rows;
}

QList<Shell::Action> MediaPaletteRows::nowPlaying(QList<NowPlaying> items, const NowPlayingRuns& runs)
{
    std::stable_sort(items.begin(), items.end(), [](const NowPlaying& a, const NowPlaying& b) {
        return mediaStateRank(a.state) < mediaStateRank(b.state);
    });
    QList<Shell::Action> rows;
    for (const NowPlaying& item : items) {
        const std::optional<QString> text = item.summary();
        if (!text)
            continue;
        QStringList details{MediaPlayers::atStart(item.shownPlayerName()), mediaStateText(item.state)};
        if (item.album)
            details.append(*item.album);
        const auto large = [show = runs.showLarge, text = *text] {
            if (show)
                show(text);
        };
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("media.nowPlaying.") + MediaPlayers::rawValue(item.player),
            .title = mediaRowTitleStart(item.state) + *text,
            .symbol = item.state == PlayerState::playing ? QStringLiteral("music.note") : QStringLiteral("pause.circle"),
            .group = QStringLiteral("Music"),
            .run = [copy = runs.copy, text = *text] {
                if (copy)
                    copy(text);
            },
            .subtitle = details.join(QStringLiteral(" · ")) + QStringLiteral("   Return copies it"),
            .keywords = {QStringLiteral("now playing"), QStringLiteral("song"), QStringLiteral("track"),
                         QStringLiteral("music"), QStringLiteral("current"), MediaPlayers::rawValue(item.player)},
            .remembers = false,
            .scoreOffset = Shell::PaletteWeights::nowPlaying,
            .alternate = Shell::ActionAlternate{QStringLiteral("Show in Large Type"), QStringLiteral("textformat.size"), large},
            .more = {Shell::ActionAlternate{QStringLiteral("Copy “") + *text + QStringLiteral("”"),
                                            QStringLiteral("doc.on.doc"),
                                            [copy = runs.copy, text = *text] {
                                                if (copy)
                                                    copy(text);
                                            }},
                     Shell::ActionAlternate{QStringLiteral("Large Type"), QStringLiteral("textformat.size"), large}},
            .largeText = *text,
        });
    }
    return rows;
}

} // namespace Features::Media
