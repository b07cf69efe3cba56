#pragma once

#include "Features/Palette/Engine/PathBrowser.h"
#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Features::Palette {

class PathListing;

// The rows of a typed path ("/", "~/Dev/pro"): the folder's matching
// entries, listed on a worker and delivered as live rows. A typed path ends
// the typed commands at once, even before its folder is listed and when
// nothing in it matches.
class PathSource : public Shell::PaletteSource {
public:
    using MakeRows = std::function<Rows(const QList<PathBrowser::Entry>&)>;

    PathSource(PathListing& listing, MakeRows makeRows);

    std::optional<Rows> answer(const QString& query) override;
    void live(const QString& query, Deliver deliver) override;
    void cancelLive() override;

private:
    PathListing& m_listing;
    MakeRows m_makeRows;
};

} // namespace Features::Palette
