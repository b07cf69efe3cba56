#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Features::Shortcuts {

class ActionShortcuts;

// Adds "Assign Shortcut…" (or the change and remove verbs) to the verbs of
// every action of the catalogue; searches, files and other passing rows get
// none, since a shortcut could never find them again.
class ActionShortcutVerbSource : public Shell::PaletteSource {
public:
    ActionShortcutVerbSource(ActionShortcuts& shortcuts, std::function<bool(const QString& id)> isCatalogueAction);

    QList<Shell::ActionAlternate> verbs(const Shell::Action& row) override;

private:
    ActionShortcuts& m_shortcuts;
    std::function<bool(const QString&)> m_isCatalogueAction;
};

} // namespace Features::Shortcuts
