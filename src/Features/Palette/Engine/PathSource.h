#pragma once

#include "Features/Palette/Engine/PaletteSource.h"

#include <functional>
#include <memory>

namespace Features::Palette {

class PathListing;

// The rows of a typed path ("/", "~/Dev/pro"): the folder's matching
// entries, listed on a worker and delivered as live rows, each completing
// to its path with Tab and opened when run.
class PathSource : public PaletteSource {
public:
    using Open = std::function<void(const QString& path)>;

    PathSource(PathListing& listing, Open open);

    void live(const QString& query, Deliver deliver) override;
    void cancelLive() override;

    // The row of one listed entry.
    Action row(const QString& path, bool isDirectory, const QString& completion) const;

private:
    PathListing& m_listing;
    Open m_open;
};

} // namespace Features::Palette
