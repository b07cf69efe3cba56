#pragma once

#include "Features/Palette/Engine/PaletteSource.h"

#include <functional>

namespace Features::Shortcuts {

class ActionShortcuts;

// Adds "Assign Shortcut…" (or the change and remove verbs) to the verbs of
// every action of the catalogue; searches, files and other passing rows get
// none, since a shortcut could never find them again.
class ActionShortcutVerbSource : public Palette::PaletteSource {
public:
    ActionShortcutVerbSource(ActionShortcuts& shortcuts, std::function<bool(const QString& id)> isCatalogueAction);

    QList<Palette::ActionAlternate> verbs(const Palette::Action& row) override;

private:
    ActionShortcuts& m_shortcuts;
    std::function<bool(const QString&)> m_isCatalogueAction;
};

} // namespace Features::Shortcuts
