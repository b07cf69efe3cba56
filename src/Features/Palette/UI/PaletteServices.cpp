#include "Features/Palette/UI/PaletteServices.h"

#include "Base/Log/Log.h"
#include "Core/FileSearch/FileSearch.h"
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/PaletteShortcutRegistrar.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Core/Shortcuts/SystemShortcuts.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/Engine/PaletteIconCache.h"
#include "Features/Palette/Engine/PathListing.h"
#include "Features/Palette/Engine/PathSource.h"
#include "Features/Palette/Engine/SelectionReader.h"
#include "Features/Palette/Rows/BookmarkPaletteSource.h"
#include "Features/Palette/Rows/FileKeywordPaletteSource.h"
#include "Features/Palette/Rows/FileOpening.h"
#include "Features/Palette/Rows/FileRows.h"
#include "Features/Palette/Rows/FileVerbs.h"
#include "Features/Palette/Rows/MenuCommandSource.h"
#include "Features/Palette/Rows/PathRows.h"
#include "Features/Palette/Rows/WordSource.h"
#include "Features/Palette/Sources/BookmarkIndex.h"
#include "Features/Palette/Sources/BookmarkSettingsModel.h"
#include "Features/Palette/Sources/FileKeyword.h"
#include "Features/Palette/Sources/FileKeywordSearch.h"
#include "Features/Palette/UI/OpenWithChooser.h"
#include "Features/Palette/UI/PaletteWindow.h"
#include "Platform/Applications/ApplicationCatalogue.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/AddressOpener.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/FileManager.h"
#include "Platform/Storage/StorageBackends.h"
#include "Platform/Text/TextBackends.h"
#include "Shell/Files/QuickLookPreview.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/LargeTypeController.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace Features::Palette {

namespace {

// The first desktop entry the browser is installed under.
std::optional<QString> browserEntry(Core::BookmarkBrowser browser)
{
    for (const QString& id : BookmarkSettingsModel::desktopFileIds(browser)) {
        const QString entry =
            QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id + QStringLiteral(".desktop"));
        if (!entry.isEmpty())
            return entry;
    }
    return std::nullopt;
}

BookmarkRows::Effects bookmarkEffects(Platform::Backends& backends)
{
    return {
        .openIn =
            [&catalogue = backends.applications().catalogue()](const QString& entry, const QUrl& address) {
                // The backend logs a failure; the row reports none.
                [[maybe_unused]] const Base::Result<void> started = catalogue.launchOn(entry, address);
            },
        .openInDefaultBrowser = [](const QUrl& address) { QDesktopServices::openUrl(address); },
        .reveal = [&fileManager = backends.desktop().fileManager()](const QString& path) { fileManager.reveal(path); },
        .copy =
            [&pasteboard = backends.clipboard().pasteboard()](const QString& text) {
                pasteboard.clear();
                pasteboard.writeText(text);
            },
    };
}

FileKeywordPaletteSource::Searches fileSearches()
{
    return {
        .names = [](const QString& term, int limit,
                    FileKeywordPaletteSource::Files completion) { Core::FileSearch::shared().search(term, limit, completion); },
        .cancelNames = [] { Core::FileSearch::shared().cancel(); },
        .keyword = [](const FileKeyword& keyword,
                      FileKeywordPaletteSource::Answer completion) { FileKeywordSearch::shared().search(keyword, completion); },
        .cancelKeyword = [] { FileKeywordSearch::shared().cancel(); },
    };
}

} // namespace

PaletteServices::PaletteServices(Core::Defaults& defaults, FavouriteIDs favouriteIDs, UI::HUD& hud)
    : m_history(std::make_unique<ActionHistoryStore>(defaults))
    , m_fileOpening(std::make_unique<FileOpening>(
          Platform::Backends::current().storage().fileOpeners(),
          [&hud](const QString& sentence) {
              hud.show(sentence, QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
          }))
    , m_fileVerbs(std::make_unique<FileVerbs>(
          FileVerbs::Actions{
              .open = [opening = m_fileOpening.get()](const QString& path) { opening->open(path); },
              .reveal =
                  [](const QString& path) { Platform::Backends::current().desktop().fileManager().reveal(path); },
              .quickLook = [this](const QString& path) { m_quickLook->show(path); },
              .openWith = [opening = m_fileOpening.get()](const QString& path) {
                  OpenWithChooser::ask(*opening, path);
              },
          },
          Platform::Backends::current().clipboard().pasteboard()))
    , m_fileRows(std::make_unique<FileRows>(*m_fileVerbs, QDir::homePath()))
    , m_pathRows(std::make_unique<PathRows>(*m_fileVerbs, QDir::homePath()))
    , m_paths(std::make_unique<PathListing>(QDir::homePath()))
    , m_pathSource(std::make_unique<PathSource>(
          *m_paths, [rows = m_pathRows.get()](const QList<PathBrowser::Entry>& entries) { return rows->rows(entries); }))
    , m_wordSource(std::make_unique<WordSource>(
          Platform::Backends::current().text().wordDictionary(), Platform::Backends::current().text().spellChecker(),
          WordRows::Actions{
              .copy = [](const QString& text) { Platform::Backends::current().clipboard().pasteboard().writeText(text); },
              .openAddress =
                  [](const QString& address) { Platform::Backends::current().desktop().addressOpener().open(address); },
          }))
    , m_menuCommandSource(
          std::make_unique<MenuCommandSource>(Platform::Backends::current().desktop().applicationMenus()))
    , m_catalogue(std::make_unique<ActionCatalogue>())
    , m_icons(std::make_unique<PaletteIconCache>())
    , m_shortcut(std::make_unique<Core::PaletteShortcutRegistrar>(
          Core::ShortcutRegistry::shared(), Core::SystemShortcuts::shared(),
          Core::PaletteShortcutRegistrar::Setting::in(defaults)))
    , m_quickLook(std::make_unique<Shell::QuickLookPreview>(
          Platform::Backends::current().desktop().filePreviewer()))
    , m_largeType(std::make_unique<UI::LargeTypeController>())
{
    Platform::DesktopBackends& desktop = Platform::Backends::current().desktop();
    auto reader = std::make_shared<SelectionReader>(Platform::Backends::current().clipboard().primarySelection(),
                                                    desktop.fileManager());
    m_controller = std::make_unique<CommandPaletteController>(CommandPaletteController::Collaborators{
        .history = *m_history,
        .catalogue = *m_catalogue,
        .frontApp = desktop.frontmostApplication(),
        .registry = Core::ShortcutRegistry::shared(),
        .paletteShortcut = *m_shortcut,
        .selectionShortcut = [&defaults] { return defaults.shortcut(QStringLiteral("palette.selectionShortcut")); },
        .readSelection = [reader](bool fileManagerInFront) { return reader->read(fileManagerInFront); },
        .fileManagerInFront = [&fileManager = desktop.fileManager()] { return fileManager.isInFront(); },
        .favouriteIDs = std::move(favouriteIDs),
        .makePanel = [icons = m_icons.get()](CommandPaletteController& controller)
            -> std::unique_ptr<PalettePanel> { return std::make_unique<PaletteWindow>(controller, *icons); },
        .home = QDir::homePath(),
        .ownIdentifier = QStringLiteral("tessary"),
        .scriptRun = nullptr,
        .quickLook = [preview = m_quickLook.get()](const QUrl& url) {
            if (url.isLocalFile())
                preview->show(url.toLocalFile());
        },
        .largeType = [largeType = m_largeType.get()](const QString& text) { largeType->show(text); },
    });
    m_bookmarkSource = std::make_unique<BookmarkPaletteSource>(
        [](const QSet<Core::BookmarkBrowser>& browsers, BookmarkPaletteSource::Completion completion) {
            BookmarkIndex::shared().refresh(browsers, std::move(completion));
        },
        defaults, browserEntry, bookmarkEffects(Platform::Backends::current()));
    m_fileKeywordSource = std::make_unique<FileKeywordPaletteSource>(
        fileSearches(), QDir::homePath(),
        FileKeywordRows::Hooks{
            .fileRows =
                [rows = m_fileRows.get()](const QList<QUrl>& files) {
                    QStringList paths;
                    for (const QUrl& file : files)
                        paths.append(file.toLocalFile());
                    return rows->rows(paths);
                },
            .fileVerbs = [verbs = m_fileVerbs.get()](const QUrl& file) { return verbs->verbs(file.toLocalFile()); },
            .open = [opening = m_fileOpening.get()](const QString& path) { opening->open(path); },
            .reveal = [](const QString& path) { Platform::Backends::current().desktop().fileManager().reveal(path); },
            .setQuery = [controller = m_controller.get()](const QString& query) { controller->model().setQuery(query); },
        });
}

PaletteServices::~PaletteServices() = default;

void PaletteServices::showLargeType(const QString& text)
{
    m_largeType->show(text);
}

} // namespace Features::Palette
