#include "Features/Media/MediaPaletteSource.h"

#include "Features/Media/MediaPaletteRows.h"
#include "Features/Media/MediaService.h"
#include "Features/Media/MediaSettings.h"
#include "Platform/Permissions/PermissionProbe.h"

namespace Features::Media {

MediaPaletteSource::MediaPaletteSource(MediaService& service, MediaSettings& settings, Platform::PermissionProbe& probe,
                                       Shows shows)
    : m_service(service)
    , m_settings(settings)
    , m_probe(probe)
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
    state.answered = m_settings.granted();
    state.mayPostKeys = m_probe.isAccessibilityTrusted();
    return MediaPaletteRows::controls(state, [&service = m_service, failure = m_shows.failure](MediaCommand command) {
        service.send(command, [failure](const QString& sentence) {
            if (failure)
                failure(sentence);
        });
    });
}

void MediaPaletteSource::lateRows(const Shell::PaletteOpening&, Deliver deliver)
{
    m_service.readGranted([alive = m_alive, shows = m_shows, deliver = std::move(deliver)](QList<NowPlaying> items) {
        if (!*alive)
            return;
        const Rows rows = MediaPaletteRows::nowPlaying(std::move(items), {shows.copy, shows.largeType});
        if (!rows.isEmpty())
            deliver(rows);
    });
}

} // namespace Features::Media
