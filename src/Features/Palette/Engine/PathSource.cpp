#include "Features/Palette/Engine/PathSource.h"

#include "Base/Text/SpacesAndTabs.h"
#include "Features/Palette/Engine/PathListing.h"

namespace Features::Palette {

PathSource::PathSource(PathListing& listing, MakeRows makeRows)
    : m_listing(listing)
    , m_makeRows(std::move(makeRows))
{
}

std::optional<Shell::PaletteSource::Rows> PathSource::answer(const QString& query)
{
    if (!PathBrowser::parse(Base::trimmedOfSpacesAndTabs(query), m_listing.home()))
        return std::nullopt;
    return Rows{}; // the rows come live
}

void PathSource::live(const QString& query, Deliver deliver)
{
    const QString path = Base::trimmedOfSpacesAndTabs(query);
    if (!PathBrowser::parse(path, m_listing.home())) {
        m_listing.cancel();
        deliver({}); // rows of an earlier path leave with it
        return;
    }
    m_listing.list(path, [makeRows = m_makeRows, deliver = std::move(deliver)](const QList<PathBrowser::Entry>& entries) {
        deliver(makeRows(entries));
    });
}

void PathSource::cancelLive()
{
    m_listing.cancel();
}

} // namespace Features::Palette
