#pragma once

#include "Features/RadialMenu/RadialWedge.h"
#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Shell {
struct FavouriteEntry;
}

namespace Features::RadialMenu {

class RadialMenuStore;

// Wires the ring at launch: the menu's catalogue and what runs a wedge, the
// store's favourite wedges, then the shortcut. A pinned file's wedge runs the
// palette's row for that file, which opens data and never starts a program.
class RadialMenuLauncher {
public:
    using Catalogue = std::function<QList<Shell::Action>()>;
    using Perform = std::function<void(const RadialWedge& wedge, const std::optional<QString>& handBackTo)>;
    // The row for an id the catalogue does not hold.
    using Fallback = std::function<std::optional<Shell::Action>(const QString& actionID)>;
    using FileRows = std::function<QList<Shell::Action>(const QString& path)>;

    struct Collaborators {
        RadialMenuStore& store;
        // Every palette row, built afresh.
        Catalogue catalogue;
        // The favourites resolved, in their order.
        std::function<QList<Shell::FavouriteEntry>()> favourites;
        // The palette's rows for one file; the first opens it.
        FileRows fileRows;
        // Runs a palette row by id as an action shortcut does.
        std::function<void(const QString& actionID, const QString& title, const std::optional<QString>& handBackTo,
                           const Fallback& fallback)>
            run;
    };
    // The menu's hooks the launch fills, and how it binds its shortcut.
    struct Menu {
        Catalogue& catalogue;
        Perform& perform;
        std::function<void()> registerShortcut;
    };

    explicit RadialMenuLauncher(Collaborators collaborators);

    void start(Menu menu) const;

    static QList<RadialWedge> favouriteWedges(const QList<Shell::FavouriteEntry>& entries);
    // The row for a "file." id whose file or folder exists; else nothing.
    static std::optional<Shell::Action> pinnedFile(const QString& actionID, const FileRows& fileRows);

private:
    Collaborators m_collaborators;
};

} // namespace Features::RadialMenu
