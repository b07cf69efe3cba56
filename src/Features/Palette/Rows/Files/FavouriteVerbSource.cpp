#include "Features/Palette/Rows/Files/FavouriteVerbSource.h"

#include "Shell/Favourites/FavouriteList.h"
#include "Shell/Favourites/FavouritesStore.h"

namespace Features::Palette {

FavouriteVerbSource::FavouriteVerbSource(Store store, IsRememberedRow isRememberedRow)
    : m_store(std::move(store))
    , m_isRememberedRow(std::move(isRememberedRow))
{
}

QList<Shell::ActionAlternate> FavouriteVerbSource::verbs(const Shell::Action& row)
{
    if (row.id().isEmpty() || !row.remembers() || !m_isRememberedRow(row.id()))
        return {};
    Shell::FavouritesStore& store = m_store();
    const QString id = row.id();
    if (store.ids().contains(id)) {
        return {{QStringLiteral("Remove from Favourites"), QStringLiteral("star.slash"), [&store, id] {
                     store.commit(Shell::FavouriteList::removing(id, store.ids()));
                 }}};
    }
    return {{QStringLiteral("Add to Favourites"), QStringLiteral("star"), [&store, id] { store.add(id); }}};
}

} // namespace Features::Palette
