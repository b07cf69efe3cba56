#include "Features/ScreenText/RecentCapturePaletteSource.h"

#include "Core/Thumbnails/ThumbnailCache.h"
#include "Features/ScreenText/RecentCaptureList.h"
#include "Features/ScreenText/RecentCapturesQuery.h"
#include "Shell/Palette/PaletteWeights.h"

#include <QUrl>

namespace Features::ScreenText {

RecentCapturePaletteSource::RecentCapturePaletteSource(Place place, Hooks hooks, Core::ThumbnailCache* thumbnails)
    : m_place(place)
    , m_hooks(std::move(hooks))
    , m_thumbnails(thumbnails)
{
}

// Asks for the thumbnails not yet made, so they are on their way before the
// list is shown.
void RecentCapturePaletteSource::prepare(const QList<RecentCaptures::Capture>& captures)
{
    if (!m_thumbnails)
        return;
    for (const RecentCaptures::Capture& capture : captures)
        m_thumbnails->thumbnail(capture.path, capture.modifiedAt, QSize(thumbnailPoints, thumbnailPoints));
}

Shell::PaletteSource::Rows RecentCapturePaletteSource::rows(const Shell::PaletteOpening&)
{
    if (m_place != Place::familyRow)
        return {};
    if (m_hooks.captures)
        prepare(m_hooks.captures());
    return {Shell::Action({
        .id = QStringLiteral("captures.recent"),
        .title = QStringLiteral("Recent captures"),
        .symbol = QStringLiteral("photo.on.rectangle.angled"),
        .group = QStringLiteral("Screenshots"),
        .run = [] {},
        .subtitle = QStringLiteral("The last %1 screenshots and recordings Tessary made").arg(RecentCaptures::limit),
        .keywords = {QStringLiteral("captures"), QStringLiteral("screenshots"), QStringLiteral("recordings"),
                     QStringLiteral("pins"), QStringLiteral("scrolling"), QStringLiteral("recent"),
                     QStringLiteral("history")},
        .fillsQuery = RecentCapturesQuery::typed,
    })};
}

std::optional<Shell::PaletteSource::Rows> RecentCapturePaletteSource::answer(const QString& query)
{
    if (m_place != Place::typedRows || !RecentCapturesQuery::matches(query))
        return std::nullopt;
    const QList<RecentCaptures::Capture> captures = m_hooks.captures ? m_hooks.captures() : QList<RecentCaptures::Capture>();
    if (captures.isEmpty()) {
        return Rows{Shell::Action({
            .id = QStringLiteral("captures.none"),
            .title = QStringLiteral("No captures yet"),
            .symbol = QStringLiteral("photo.on.rectangle.angled"),
            .group = QStringLiteral("Recent captures"),
            .run = [] {},
            .subtitle = QStringLiteral(
                "Screenshots and recordings Tessary makes are listed here for a day, and for good once kept"),
            .requirement = QStringLiteral("None"),
            .remembers = false,
            .scoreOffset = Shell::PaletteWeights::typedAnswer,
        })};
    }
    prepare(captures);
    const QDateTime now = m_hooks.now ? m_hooks.now() : QDateTime::currentDateTime();
    const QSet<QString> pinned = m_hooks.pinnedPaths ? m_hooks.pinnedPaths() : QSet<QString>();
    Rows rows;
    for (int position = 0; position < captures.size(); ++position)
        rows.append(row(captures.at(position), position, now, pinned));
    return rows;
}

Shell::Action RecentCapturePaletteSource::row(const RecentCaptures::Capture& capture, int position, const QDateTime& now,
                                              const QSet<QString>& pinned)
{
    const QString path = capture.path;
    std::optional<QImage> thumbnail = m_thumbnails ? m_thumbnails->ready(path, capture.modifiedAt) : std::nullopt;
    return Shell::Action({
        .id = QStringLiteral("captures.file.") + path,
        .title = RecentCaptures::rawValue(capture.kind),
        .symbol = capture.kind == RecentCaptures::Kind::recording ? QStringLiteral("record.circle")
                                                                   : QStringLiteral("photo"),
        .group = QStringLiteral("Recent captures"),
        .run = [open = m_hooks.open, path] {
            if (open)
                open(path);
        },
        .subtitle = RecentCaptureList::subtitle(capture, now, pinned),
        .iconPath = path,
        .remembers = false,
        .scoreOffset = Shell::PaletteWeights::answerRow(position),
        .alternate = Shell::ActionAlternate{QStringLiteral("Reveal in the File Manager"), QStringLiteral("arrow.right.circle"),
                                            [reveal = m_hooks.reveal, path] {
                                                if (reveal)
                                                    reveal(path);
                                            }},
        .more = m_hooks.fileVerbs ? m_hooks.fileVerbs(path) : QList<Shell::ActionAlternate>(),
        .previewURL = QUrl::fromLocalFile(path),
        .thumbnail = thumbnail.value_or(QImage()),
    });
}

} // namespace Features::ScreenText
