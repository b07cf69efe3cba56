#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Shell {
class FavouritesStore;
}

namespace Features::Palette {

// "Add to Favourites" or "Remove from Favourites" among the verbs of every
// remembered catalogue row; typed answers, files and other passing rows get
// none, since the favourites could never find them again. Which of the two
// is decided each time the verbs are asked for.
class FavouriteVerbSource : public Shell::PaletteSource {
public:
    // The store is asked for only when a verb is made or runs.
    using Store = std::function<Shell::FavouritesStore&()>;
    // Whether the catalogue holds a remembered row with this id.
    using IsRememberedRow = std::function<bool(const QString& id)>;

    FavouriteVerbSource(Store store, IsRememberedRow isRememberedRow);

    QList<Shell::ActionAlternate> verbs(const Shell::Action& row) override;

private:
    Store m_store;
    IsRememberedRow m_isRememberedRow;
};

} // namespace Features::Palette
