#include "Features/Media/MediaPaletteSource.h"

#include "Features/Media/MediaPaletteRows.h"
#include "Features/Media/MediaService.h"

namespace Features::Media {

MediaPaletteSource::MediaPaletteSource(MediaService& service, Shows shows)
    : m_service(service)
    , m_shows(std::move(shows))
{
}

MediaPaletteSource::~MediaPaletteSource()
{
    *m_alive = false;
}

Shell::PaletteSource::Rows MediaPaletteSource::rows(const Shell::PaletteOpening&)
{
    MediaPaletteRows::Controls state;
    state.running = m_service.running();
    state.target = MediaPlayers::target(state.running, m_service.lastStates());
    if (state.target)
        state.targetName = m_service.name(*state.target);
    else
        state.keys = m_service.keyReach(MediaCommand::playPause);
    return MediaPaletteRows::controls(state, [&service = m_service, failure = m_shows.failure](MediaCommand command) {
        service.send(command, [failure](const QString& sentence) {
            if (failure)
                failure(sentence);
        });
    });
}

void MediaPaletteSource::lateRows(const Shell::PaletteOpening&, Deliver deliver)
{
    m_service.readRunning([alive = m_alive, shows = m_shows, deliver = std::move(deliver)](QList<NowPlaying> items) {
        if (!*alive)
            return;
        const Rows rows = MediaPaletteRows::nowPlaying(std::move(items), {shows.copy, shows.largeType});
        if (!rows.isEmpty())
            deliver(rows);
    });
}

} // namespace Features::Media
