#pragma once

#include "Features/Shortcuts/ActionShortcutStore.h"
#include "Shell/Palette/Action.h"
#include "Shell/Services/ActionPerforming.h"

#include <QHash>

#include <functional>
#include <optional>

namespace Features::Shortcuts {

class ShortcutCatalogue;

// Turns the store's bindings into global hot keys under the owner "action."
// followed by the action's id, and runs a bound action as a palette row would,
// opening the palette only when the action needs it. GUI thread only.
class ActionShortcuts final : public Shell::ActionPerforming {
public:
    using Assign = std::function<Base::Result<void>(const std::optional<Core::GlobalShortcut>&)>;

    struct Collaborators {
        ActionShortcutStore& store;
        ShortcutCatalogue& catalogue;
        // Every palette row, built afresh.
        std::function<QList<Shell::Action>()> catalogueRows;
        std::function<void(const QString& query)> openPaletteWithQuery;
        std::function<void(const Shell::Action& action)> openPaletteForArgument;
        std::function<void(const QString& text, const QString& symbol, bool isError)> showMessage;
        std::function<bool()> isAccessibilityTrusted;
        std::function<void(const QString& sentence)> offerAccessibility;
        // The desktop id of the application in front; none when none is.
        std::function<std::optional<QString>()> frontmostApp;
        std::function<void(const QString& appID)> activateApp;
        QString ownAppID;
        // Runs `work` on the GUI thread after `ms`.
        std::function<void(int ms, std::function<void()> work)> later;
        // Opens the one Shortcut window for the action.
        std::function<void(const QString& title, const std::optional<Core::GlobalShortcut>& current, Assign assign)>
            openShortcutWindow;
    };

    explicit ActionShortcuts(Collaborators collaborators);

    // Installs the store's apply hook, then registers the bindings.
    void start();
    void registerAll();
    void perform(const QString& actionID, const QString& title, const std::optional<QString>& handingBackTo = {},
                 const Fallback& fallback = {}) override;
    // Kept, or why not. A combination another program holds puts the
    // action's previous binding back.
    Base::Result<void> assign(const std::optional<Core::GlobalShortcut>& shortcut, const QString& actionID,
                                  const QString& title);
    QList<ReservedShortcut> reserved() const;
    QList<Shell::ActionAlternate> verbs(const Shell::Action& action);

    static QString owner(const QString& actionID);

private:
    void pressed(const QString& actionID);
    void run(const Shell::Action& action, const std::optional<QString>& handingBackTo);

    Collaborators m_collaborators;
    QHash<QString, uint32_t> m_registrations;
};

} // namespace Features::Shortcuts
