#include "Features/Palette/Engine/PathSource.h"

#include "Features/Palette/Engine/PathListing.h"

#include <QFileInfo>

namespace Features::Palette {

PathSource::PathSource(PathListing& listing, Open open)
    : m_listing(listing)
    , m_open(std::move(open))
{
}

void PathSource::live(const QString& query, Deliver deliver)
{
    if (!PathBrowser::parse(query, m_listing.home())) {
        m_listing.cancel();
        deliver({}); // rows of an earlier path leave with it
        return;
    }
    m_listing.list(query, [this, deliver = std::move(deliver)](const PathListing::Entries& entries) {
        Rows rows;
        for (const PathBrowser::Entry& entry : entries)
            rows.append(row(entry.path, entry.isDirectory, entry.completion));
        deliver(rows);
    });
}

void PathSource::cancelLive()
{
    m_listing.cancel();
}

Action PathSource::row(const QString& path, bool isDirectory, const QString& completion) const
{
    QString shown = path;
    const QString& home = m_listing.home();
    if (!home.isEmpty() && (path == home || path.startsWith(home + QLatin1Char('/'))))
        shown = QLatin1Char('~') + path.mid(home.size());
    return Action({.id = QStringLiteral("path.") + path,
                   .title = QFileInfo(path).fileName(),
                   .symbol = isDirectory ? QStringLiteral("folder") : QStringLiteral("doc"),
                   .group = QStringLiteral("Files"),
                   .run = [open = m_open, path] { open(path); },
                   .subtitle = shown,
                   .iconPath = path,
                   .remembers = false,
                   .completion = completion,
                   .previewURL = QUrl::fromLocalFile(path)});
}

} // namespace Features::Palette
