#pragma once

#include "Features/ScreenText/RecentCaptures.h"
#include "Shell/Palette/PaletteSource.h"
#include "Shell/Palette/PaletteWeights.h"

#include <QDateTime>
#include <QSet>

#include <functional>

namespace Core {
class ThumbnailCache;
}

namespace Features::ScreenText {

// The palette's way to the recent captures, as one of two places: the
// family's one row, "Recent captures", which fills the query with the
// phrase; or the typed step, which answers one of the phrases with a row per
// capture (newest first, its thumbnail once made) or "No captures yet", and
// any other query with nothing. GUI thread.
class RecentCapturePaletteSource : public Shell::PaletteSource {
public:
    enum class Place { familyRow, typedRows };
    // The first capture's score offset, a typed answer's.
    static constexpr int top = Shell::PaletteWeights::typedAnswer;
    static constexpr int thumbnailPoints = 44;

    struct Hooks {
        std::function<QList<RecentCaptures::Capture>()> captures;
        // The paths pinned on screen now.
        std::function<QSet<QString>()> pinnedPaths = {};
        std::function<void(const QString& path)> open = {};
        std::function<void(const QString& path)> reveal = {};
        // The Ctrl+K verbs of a file.
        std::function<QList<Shell::ActionAlternate>(const QString& path)> fileVerbs = {};
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    };

    RecentCapturePaletteSource(Place place, Hooks hooks, Core::ThumbnailCache* thumbnails);

    Rows rows(const Shell::PaletteOpening& opening) override;
    std::optional<Rows> answer(const QString& query) override;

private:
    void prepare(const QList<RecentCaptures::Capture>& captures);
    Shell::Action row(const RecentCaptures::Capture& capture, int position, const QDateTime& now,
                      const QSet<QString>& pinned);

    Place m_place;
    Hooks m_hooks;
    Core::ThumbnailCache* m_thumbnails;
};

} // namespace Features::ScreenText
