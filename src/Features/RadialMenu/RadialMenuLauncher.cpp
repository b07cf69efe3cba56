#include "Features/RadialMenu/RadialMenuLauncher.h"

#include "Features/RadialMenu/RadialMenuStore.h"
#include "Shell/Favourites/FavouriteEntry.h"

#include <QFileInfo>

namespace Features::RadialMenu {

RadialMenuLauncher::RadialMenuLauncher(Collaborators collaborators)
    : m_collaborators(std::move(collaborators))
{
}

void RadialMenuLauncher::start(Menu menu) const
{
    menu.catalogue = m_collaborators.catalogue;
    m_collaborators.store.favouriteWedges = [favourites = m_collaborators.favourites] {
        return favourites ? favouriteWedges(favourites()) : QList<RadialWedge>();
    };
    menu.perform = [run = m_collaborators.run, fileRows = m_collaborators.fileRows](
                       const RadialWedge& wedge, const std::optional<QString>& handBackTo) {
        if (!run)
            return;
        run(wedge.actionID, wedge.title, handBackTo,
            [fileRows](const QString& actionID) { return pinnedFile(actionID, fileRows); });
    };
    if (menu.registerShortcut)
        menu.registerShortcut();
}

QList<RadialWedge> RadialMenuLauncher::favouriteWedges(const QList<Shell::FavouriteEntry>& entries)
{
    QList<RadialWedge> wedges;
    for (const Shell::FavouriteEntry& entry : entries)
        wedges.append({entry.id, RadialWedge::shortLabel(entry.title, RadialWedge::labelLimit), entry.title, entry.symbol,
                       entry.iconPath});
    return wedges;
}

std::optional<Shell::Action> RadialMenuLauncher::pinnedFile(const QString& actionID, const FileRows& fileRows)
{
    const std::optional<QString> path = RadialWedge::pinnedPath(actionID);
    if (!path || path->isEmpty() || !fileRows || !QFileInfo::exists(*path))
        return std::nullopt;
    const QList<Shell::Action> rows = fileRows(*path);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

} // namespace Features::RadialMenu
