#pragma once

#include <QStringList>

#include <functional>
#include <memory>

namespace Core {
class Defaults;
class PaletteShortcutRegistrar;
}

namespace Shell {
class QuickLookPreview;
}

namespace UI {
class LargeTypeController;
}

namespace Features::Palette {

class ActionCatalogue;
class ActionHistoryStore;
class CommandPaletteController;
class PaletteIconCache;
class PathListing;
class PathSource;

// The palette itself, made once on the registered platform backends: its
// history, catalogue, typed-path source, shortcut, controller and window.
// The application adds the catalogue's sources (App/PaletteSources).
class PaletteServices {
public:
    using FavouriteIDs = std::function<QStringList()>;

    PaletteServices(Core::Defaults& defaults, FavouriteIDs favouriteIDs);
    ~PaletteServices();

    CommandPaletteController& controller() { return *m_controller; }
    ActionCatalogue& catalogue() { return *m_catalogue; }
    // The typed-path rows; registered with the other sources by the application.
    PathSource& pathSource() { return *m_pathSource; }

private:
    std::unique_ptr<ActionHistoryStore> m_history;
    std::unique_ptr<PathListing> m_paths;
    std::unique_ptr<PathSource> m_pathSource;
    std::unique_ptr<ActionCatalogue> m_catalogue;
    std::unique_ptr<PaletteIconCache> m_icons;
    std::unique_ptr<Core::PaletteShortcutRegistrar> m_shortcut;
    std::unique_ptr<Shell::QuickLookPreview> m_quickLook;
    std::unique_ptr<UI::LargeTypeController> m_largeType;
    std::unique_ptr<CommandPaletteController> m_controller;
};

} // namespace Features::Palette
