#pragma once

#include "Base/Result.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Shell/Hub/HubDestination.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Shell {
class ActionShortcutBindings;
}

namespace Features::Hub {

// What the Hub pane edits and says: the hub's own shortcut (refused when
// another of the application's shortcuts holds it, reported when another
// program does), one problem sentence per favourite row, and the report of
// the last suggested shortcuts. GUI thread only.
class HubSettingsModel {
public:
    struct Collaborators {
        // The palette's action bindings, and who holds every set shortcut.
        Shell::ActionShortcutBindings& bindings;
        std::function<std::optional<Core::GlobalShortcut>()> hubShortcut;
        // Stores "hub.shortcut" and has the hub register it; whether it is live.
        std::function<bool(const std::optional<Core::GlobalShortcut>&)> saveHubShortcut;
        std::function<QStringList()> favourites;
        std::function<void(const QStringList&)> commitFavourites;
        // The first list a new install gets, from the hub's own tiles.
        std::function<QStringList()> defaultFavourites;
    };

    struct AddGroup {
        QString title;
        QList<Shell::HubDestination> places;
    };

    static const QString hubProblemKey;

    explicit HubSettingsModel(Collaborators collaborators);

    const std::optional<Core::GlobalShortcut>& hubShortcut() const { return m_hubShortcut; }
    bool isHubShortcutTaken() const { return m_hubShortcutTaken; }
    const QHash<QString, QString>& problems() const { return m_problems; }
    const std::optional<QString>& suggestionReport() const { return m_suggestionReport; }

    void setHubShortcut(const std::optional<Core::GlobalShortcut>& shortcut);
    // A favourite row's shortcut through the palette's bindings, its refusal
    // kept as the row's problem.
    void setRowShortcut(const std::optional<Core::GlobalShortcut>& shortcut, const QString& id, const QString& title);
    void applySuggested(const QList<Shell::HubDestination>& destinations);
    void removeTileShortcuts(const QList<Shell::HubDestination>& destinations);
    void resetFavourites();

    // Places that are no favourite yet, by kind, in registry order.
    static QList<AddGroup> addGroups(const QList<Shell::HubDestination>& destinations, const QStringList& favourites);
    // A drag among the shown rows, applied to the stored list: the rows move
    // by id, and ids no row shows keep their places.
    static QStringList dropped(const QStringList& stored, const QStringList& shown, const QList<int>& sources,
                               int destination);

private:
    Collaborators m_collaborators;
    std::optional<Core::GlobalShortcut> m_hubShortcut;
    bool m_hubShortcutTaken = false;
    QHash<QString, QString> m_problems;
    std::optional<QString> m_suggestionReport;
};

} // namespace Features::Hub
