#pragma once

#include <QString>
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
class HUD;
class LargeTypeController;
}

namespace Features::Palette {

class ActionCatalogue;
class ActionHistoryStore;
class BookmarkPaletteSource;
class CommandPaletteController;
class FileKeywordPaletteSource;
class FileOpening;
class FileRows;
class FileVerbs;
class MenuCommandSource;
class PaletteIconCache;
class PathListing;
class PathRows;
class PathSource;
class WordSource;

// The palette itself, made once on the registered platform backends: its
// history, catalogue, the typed-path, word and menu-command sources, the
// file rows and verbs other sources share, shortcut, controller and window. The application adds the
// catalogue's sources (App/PaletteSources).
class PaletteServices {
public:
    using FavouriteIDs = std::function<QStringList()>;

    PaletteServices(Core::Defaults& defaults, FavouriteIDs favouriteIDs, UI::HUD& hud);
    ~PaletteServices();

    CommandPaletteController& controller() { return *m_controller; }
    ActionCatalogue& catalogue() { return *m_catalogue; }
    // The typed-path rows; registered with the other sources by the application.
    PathSource& pathSource() { return *m_pathSource; }
    // Browser bookmarks, added to an opening when the index answers.
    BookmarkPaletteSource& bookmarkSource() { return *m_bookmarkSource; }
    // Files by keyword or by name, as the query is typed.
    FileKeywordPaletteSource& fileKeywordSource() { return *m_fileKeywordSource; }
    // Shows a text full-screen, as the palette's own Large Type does.
    void showLargeType(const QString& text);
    // "define" and "spell" answers, and the front app's menu commands.
    WordSource& wordSource() { return *m_wordSource; }
    MenuCommandSource& menuCommandSource() { return *m_menuCommandSource; }
    // The rows and verbs of files, for every source whose rows stand for files.
    const FileRows& fileRows() const { return *m_fileRows; }
    const FileVerbs& fileVerbs() const { return *m_fileVerbs; }

private:
    std::unique_ptr<ActionHistoryStore> m_history;
    std::unique_ptr<FileOpening> m_fileOpening;
    std::unique_ptr<FileVerbs> m_fileVerbs;
    std::unique_ptr<FileRows> m_fileRows;
    std::unique_ptr<PathRows> m_pathRows;
    std::unique_ptr<PathListing> m_paths;
    std::unique_ptr<PathSource> m_pathSource;
    std::unique_ptr<WordSource> m_wordSource;
    std::unique_ptr<MenuCommandSource> m_menuCommandSource;
    std::unique_ptr<ActionCatalogue> m_catalogue;
    std::unique_ptr<PaletteIconCache> m_icons;
    std::unique_ptr<Core::PaletteShortcutRegistrar> m_shortcut;
    std::unique_ptr<Shell::QuickLookPreview> m_quickLook;
    std::unique_ptr<UI::LargeTypeController> m_largeType;
    std::unique_ptr<CommandPaletteController> m_controller;
    std::unique_ptr<BookmarkPaletteSource> m_bookmarkSource;
    std::unique_ptr<FileKeywordPaletteSource> m_fileKeywordSource;
};

} // namespace Features::Palette
