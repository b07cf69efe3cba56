#pragma once

#include "Shell/FeatureModule.h"

#include <QString>

#include <functional>
#include <memory>

namespace Core {
class CoreServices;
class Defaults;
class PaletteShortcutRegistrar;
}

namespace Platform {
class Backends;
}

namespace Shell {
class FilePreview;
}

namespace UI {
struct FeatureContext;
class FileIconCache;
class HUD;
class LargeTypeController;
class ShortcutRecorders;
}

namespace Features::Palette {

class ActionCatalogue;
class ActionHistoryStore;
class BookmarkIndex;
class BookmarkPaletteSource;
class CatalogueRows;
class CommandPaletteController;
class ContactDirectory;
class FileKeywordPaletteSource;
class FileKeywordSearch;
class FileRows;
class FileVerbs;
class MenuCommandSource;
class PaletteFileActions;
class PathListing;
class PathRows;
class PathSource;
class WordSource;
class WordWarmUp;
struct NavigationTargets;

// The command palette: its window and controller, its history and
// catalogue, its own row families (typed answers, navigation, launcher
// steps, bookmarks, files, menu commands, favourites and the hint row), the
// launcher sources they read (apps, bookmarks, contacts, file keywords), the
// Command Palette settings pane, its warm-ups and its two shortcuts. Other
// features bring their rows through their own contributions; the catalogue
// takes them in at their slots.
class PaletteFeature : public Shell::FeatureModule {
public:
    PaletteFeature(Platform::Backends& platform, Core::Defaults& defaults, Core::CoreServices& core);
    ~PaletteFeature() override;

    void install(UI::FeatureContext& context);

    CommandPaletteController& controller() { return *m_controller; }
    ActionCatalogue& catalogue() { return *m_catalogue; }
    // The rows of files, for every source whose rows stand for files.
    const FileRows& fileRows() const { return *m_fileRows; }
    // Shows a text full-screen, as the palette's own Large Type does (for the
    // automation steps the feature list still lends).
    void showLargeType(const QString& text);
private:
    void makeFiles(UI::FeatureContext& context);
    void addSelectionRows(UI::FeatureContext& context);
    void makeController(UI::FeatureContext& context);
    void addOwnRows(UI::FeatureContext& context);
    void addLauncherRows(UI::FeatureContext& context);
    NavigationTargets navigationTargets(UI::FeatureContext& context) const;
    void addSettingsPane(UI::FeatureContext& context);
    void addShortcutsAndMenuLine(UI::FeatureContext& context);

    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    Core::CoreServices& m_core;
    // The composition's, taken at install.
    const UI::ShortcutRecorders* m_recorders = nullptr;
    std::unique_ptr<BookmarkIndex> m_bookmarks;
    std::unique_ptr<ContactDirectory> m_contacts;
    std::unique_ptr<FileKeywordSearch> m_fileKeywords;
    std::unique_ptr<ActionHistoryStore> m_history;
    std::unique_ptr<Shell::FilePreview> m_filePreview;
    std::unique_ptr<PathListing> m_paths;
    std::unique_ptr<WordSource> m_wordSource;
    std::unique_ptr<WordWarmUp> m_wordWarmUp;
    std::unique_ptr<MenuCommandSource> m_menuCommandSource;
    std::unique_ptr<ActionCatalogue> m_catalogue;
    std::unique_ptr<Core::PaletteShortcutRegistrar> m_shortcut;
    // The composition's, taken at install.
    UI::LargeTypeController* m_largeType = nullptr;
    // Made at install, with the hosts they show through.
    std::unique_ptr<FileVerbs> m_fileVerbs;
    std::unique_ptr<PaletteFileActions> m_fileActions;
    std::unique_ptr<FileRows> m_fileRows;
    std::unique_ptr<CatalogueRows> m_catalogueRows;
    std::unique_ptr<PathRows> m_pathRows;
    std::unique_ptr<PathSource> m_pathSource;
    std::unique_ptr<CommandPaletteController> m_controller;
    std::unique_ptr<BookmarkPaletteSource> m_bookmarkSource;
    std::unique_ptr<FileKeywordPaletteSource> m_fileKeywordSource;
};

} // namespace Features::Palette
