#include "Features/Palette/UI/PaletteFeature.h"

#include "Base/Log/Log.h"
#include "Core/Permissions/PrivacyPane.h"
#include "Features/FileOperations/FileSystem.h"
#include "Core/FileSearch/FileSearch.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/PaletteShortcutRegistrar.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Palette/Rows/Typed/WordWarmUp.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/PaletteControl.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "UI/Kit/FileIconCache.h"
#include "Features/Palette/Engine/PathListing.h"
#include "Features/Palette/Engine/PathSource.h"
#include "Features/Palette/Engine/SelectionReader.h"
#include "Features/Palette/PaletteSettings.h"
#include "Features/Palette/PaletteWords.h"
#include "Features/Palette/Rows/Apps/AppsPaletteSource.h"
#include "Features/Palette/Rows/Typed/EmojiHintSource.h"
#include "Features/Palette/Rows/ContactsPaletteSource.h"
#include "Features/Palette/Rows/Commands/ControlsPaletteSource.h"
#include "Features/Palette/Rows/Web/BookmarkPaletteSource.h"
#include "Features/Palette/Rows/Typed/CalculatorSource.h"
#include "Features/Palette/Rows/CatalogueRows.h"
#include "Features/Palette/Rows/Typed/ConversionSource.h"
#include "Features/Palette/Rows/Typed/DevToolPaletteSource.h"
#include "Features/Palette/Rows/Typed/EmojiSource.h"
#include "Features/Palette/Rows/Files/FavouriteVerbSource.h"
#include "Features/Palette/Rows/Files/FileKeywordPaletteSource.h"
#include "Features/Palette/Rows/Files/FileRows.h"
#include "Features/Palette/Rows/Files/FileVerbs.h"
#include "Features/Palette/Rows/Typed/GeneratorPaletteSource.h"
#include "Features/Palette/Rows/Apps/MenuCommandSource.h"
#include "Features/Palette/Rows/Commands/NavigationPaletteSource.h"
#include "Features/Palette/Rows/Web/OpenAddressSource.h"
#include "Features/Palette/Rows/Files/PathRows.h"
#include "Features/Palette/Rows/Apps/QuitAppsPaletteSource.h"
#include "Features/Palette/Rows/RowClipboard.h"
#include "Features/Palette/Rows/Files/SelectionRows.h"
#include "Features/Palette/Rows/Commands/SettingsPanesPaletteSource.h"
#include "Features/Palette/Rows/Commands/TerminalCommandSource.h"
#include "Features/Palette/Rows/Commands/SystemCommandsSource.h"
#include "Features/Palette/Rows/TryTypingSource.h"
#include "Features/Palette/Rows/Web/WebSearchSource.h"
#include "Features/Palette/Rows/Typed/WordSource.h"
#include "Core/Applications/AppIndex.h"
#include "Features/Palette/Sources/BookmarkIndex.h"
#include "Features/Palette/Sources/BookmarkReader.h"
#include "Features/Palette/Sources/BookmarkSettingsModel.h"
#include "Features/Palette/Sources/ContactDirectory.h"
#include "Features/Palette/Sources/FileKeyword.h"
#include "Features/Palette/Sources/FileKeywordSearch.h"
#include "Features/Palette/UI/BookmarkSettingsSection.h"
#include "Features/Palette/UI/ContactsSettingsSection.h"
#include "Features/Palette/UI/OpenWithChooser.h"
#include "Features/Palette/UI/PaletteFileActions.h"
#include "Features/Palette/UI/PaletteSettingsPane.h"
#include "Features/Palette/UI/PaletteShortcutsSection.h"
#include "UI/Settings/SettingsGroup.h"
#include "Features/Palette/UI/PaletteWindow.h"
#include "Platform/Applications/ApplicationCatalogue.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Audio/AudioBackends.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Contacts/ContactsBackends.h"
#include "Platform/Desktop/AddressOpener.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Platform/Random/RandomBackends.h"
#include "Platform/Search/SearchBackends.h"
#include "Platform/Storage/StorageBackends.h"
#include "Platform/Text/TextBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Settings/SettingsPanes.h"
#include "Shell/Palette/PaletteRowsSource.h"
#include "Shell/Services/ScriptRun.h"
#include "Shell/Services/FileOpener.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Services/OwnClipboardWrites.h"
#include "Shell/Services/PaletteCatalogue.h"
#include "Shell/Services/SnippetSaving.h"
#include "Shell/Services/Terminal.h"
#include "Shell/Services/TextRewrites.h"
#include "Shell/Services/TextTyping.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Shell/Favourites/FavouritesStore.h"
#include "Shell/Files/FilePreview.h"
#include "Shell/MainWindow/MainWindowNavigation.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "Shell/Updates/SelfUpdater.h"
#include "UI/FeatureContext.h"
#include "UI/Settings/Permissions/PermissionNote.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Overlays/HUD.h"

#include <QCoreApplication>
#include "UI/Overlays/LargeTypeController.h"
#include "UI/Overlays/PermissionOffer.h"
#include "Platform/Text/SpellChecker.h"
#include "Platform/Text/WordDictionary.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"
#include "UI/Settings/SettingsWindowController.h"
#include "UI/Settings/ShortcutRecorders.h"

#include <QMainWindow>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace Features::Palette {

namespace {

// How the desktop knows this application, so it is never its own "previous" one.
const QString paletteOwnIdentifier = QStringLiteral("tessary");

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

// Typed and searched addresses; their sources let only http and https through.
void openTypedAddress(const QUrl& address)
{
    QDesktopServices::openUrl(address);
}

} // namespace

PaletteFeature::PaletteFeature(Platform::Backends& platform, Core::Defaults& defaults, Core::CoreServices& core)
    : m_platform(platform)
    , m_defaults(defaults)
    , m_core(core)
    , m_bookmarks(std::make_unique<BookmarkIndex>(QDir::homePath(), BookmarkReader::privateTemporaryParent()))
    , m_contacts(std::make_unique<ContactDirectory>(platform.contacts().addressBook()))
    , m_fileKeywords(std::make_unique<FileKeywordSearch>(platform.search().metadataSearch(),
                                                         Core::GatheringClock::system(), QDir::homePath()))
    , m_history(std::make_unique<ActionHistoryStore>(defaults))
    , m_filePreview(std::make_unique<Shell::FilePreview>(platform.desktop().filePreviewer()))
    , m_paths(std::make_unique<PathListing>(QDir::homePath()))
    , m_wordSource(std::make_unique<WordSource>(
          platform.text().wordDictionary(), platform.text().spellChecker(),
          WordRows::Actions{
              .copy = [&pasteboard = platform.clipboard().pasteboard()](const QString& text) {
                  pasteboard.writeText(text);
              },
              .openAddress = [&opener = platform.desktop().addressOpener()](const QString& address) {
                  opener.open(address);
              },
          }))
    , m_wordWarmUp(std::make_unique<WordWarmUp>(platform.text().wordDictionary(), platform.text().spellChecker()))
    , m_menuCommandSource(std::make_unique<MenuCommandSource>(platform.desktop().applicationMenus()))
    , m_catalogue(std::make_unique<ActionCatalogue>())
    , m_shortcut(std::make_unique<Core::PaletteShortcutRegistrar>(
          core.shortcutRegistry(), core.systemShortcuts(), Core::PaletteShortcutRegistrar::Setting::in(defaults)))
{
}

PaletteFeature::~PaletteFeature() = default;

void PaletteFeature::showLargeType(const QString& text)
{
    if (m_largeType)
        m_largeType->show(text);
}

// What the act-on-selection shortcut offers for a text, a link or files.
void PaletteFeature::addSelectionRows(UI::FeatureContext& context)
{
    Platform::Pasteboard& pasteboard = m_platform.clipboard().pasteboard();
    // The clipboard's rewrites and link cleaner, where the build has the clipboard.
    const Shell::ServiceRef<Shell::TextRewrites> rewrites(context.services);
    m_catalogue->add(std::make_unique<SelectionRows>(SelectionRows::Collaborators{
        .fileVerbs = *m_fileVerbs,
        .clipboard = RowClipboard(pasteboard),
        .webSearches = [&defaults = m_defaults] { return PaletteSettings::webSearches(defaults.rules()); },
        .defaultSearchID = [&defaults = m_defaults] { return defaults.rules().read(PaletteSettings::defaultWebSearch); },
        .definition = [&dictionary = m_platform.text().wordDictionary()](const QString& word) {
            return dictionary.definition(word);
        },
        .corrections = [&checker = m_platform.text().spellChecker()](const QString& word) {
            return checker.corrections(word);
        },
        .openLink = openTypedAddress,
        .openAddress = [&opener = m_platform.desktop().addressOpener()](const QString& address) {
            return opener.open(address);
        },
        .largeType = [&largeType = context.largeType](const QString& text) { largeType.show(text); },
        .saveAsSnippet = [snippets = Shell::ServiceRef<Shell::SnippetSaving>(context.services),
                          &mainWindow = context.mainWindow](const QString& text) {
            if (!snippets)
                return;
            snippets->saveAsSnippet(text);
            mainWindow.show(Shell::MainDestination::snippets);
        },
        .cleanLink = [rewrites](const QString& link) {
            return rewrites ? rewrites->cleanLink(link) : std::nullopt;
        },
        .transforms = [rewrites] { return rewrites ? rewrites->rewrites() : QList<SelectionRows::Transform>{}; },
        .offerAccessibility = [&offer = context.permissionOffer] {
            offer.show(QStringLiteral("Reading the selected text needs an X11 session."),
                       Core::PrivacyPane::accessibility);
        },
        .openPermissions = UI::PermissionNote::opening(context.settingsWindow),
    }));
}

void PaletteFeature::install(UI::FeatureContext& context)
{
    m_recorders = &context.shortcutRecorders;
    m_largeType = &context.largeType;
    makeFiles(context);
    makeController(context);
    addOwnRows(context);
    addSelectionRows(context);
    addSettingsPane(context);
    addShortcutsAndMenuLine(context);
    context.contributions.add(Shell::Contributions::Settings{QStringLiteral("palette"), PaletteSettings::declarations()});
    context.services.provide<Shell::PaletteCatalogue>(*m_catalogueRows);
    // What the palette answers when typed first is no automation keyword's.
    context.contributions.add(Shell::Contributions::ReservedWords{
        [&rules = context.defaults.rules()] { return PaletteWords::reserved(rules); }});
    m_catalogue->adopt(context.contributions);
    // The favourites find palette rows by id in the same catalogue.
    context.contributions.add(Shell::Contributions::PaletteActions{[&catalogue = *m_catalogue] {
        QList<Shell::PaletteActionSummary> actions;
        for (const Shell::Action& row : catalogue.all({}))
            actions.append(row.summary());
        return actions;
    }});
    context.contributions.add(Shell::Contributions::PaletteOpener{
        [&controller = *m_controller](const std::optional<Platform::FrontAppSnapshot>& previous) {
            controller.show(previous);
        },
        [&controller = *m_controller](const QString& query) { controller.typeQuery(query); }});
}

// Files found, typed or shown in rows: opened by type, never run; revealed,
// previewed or opened with a chosen application.
void PaletteFeature::makeFiles(UI::FeatureContext& context)
{
    UI::HUD& hud = context.hud;
    const Shell::ServiceRef<Shell::FileOpener> opener(context.services);
    QObject::connect(m_filePreview.get(), &Shell::FilePreview::refused, m_filePreview.get(), [&hud](const QString& sentence) {
        hud.show(sentence, QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
    });
    m_fileActions = std::make_unique<PaletteFileActions>(PaletteFileActions::Collaborators{
        .hud = hud,
        .picker = context.filePicker,
        .fileManager = m_platform.desktop().fileManager(),
        .sharing = m_platform.desktop().fileSharing(),
        .fileSystem = std::make_unique<FileOperations::FileSystem>(),
    });
    PaletteFileActions* actions = m_fileActions.get();
    context.contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopFileWork, [actions] { actions->stop(); }});
    context.contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::sweepLeftTemporaries,
                                                           [actions] { actions->sweepLeftArchives(); }});
    m_fileVerbs = std::make_unique<FileVerbs>(
        FileVerbs::Actions{
            .open = [opener](const QString& path) {
                if (opener)
                    opener->open(path);
            },
            .reveal = [&fileManager = m_platform.desktop().fileManager()](const QString& path) {
                fileManager.reveal(path);
            },
            .quickLook = [preview = m_filePreview.get()](const QString& path) { preview->show(path); },
            .openWith = [opener](const QString& path) {
                if (opener)
                    OpenWithChooser::ask(*opener.get(), path);
            },
            .revealAll = [&fileManager = m_platform.desktop().fileManager()](const QStringList& paths) {
                fileManager.revealItems(paths);
            },
        },
        FileVerbs::FileWork{
            .moveTo = [actions](const QStringList& paths) { actions->transfer(paths, true); },
            .copyTo = [actions](const QStringList& paths) { actions->transfer(paths, false); },
            .share = [actions](const QStringList& paths) { actions->share(paths); },
            .compress = [actions](const QStringList& paths) { actions->compress(paths); },
            .getInfo = [actions](const QStringList& paths) { actions->getInfo(paths); },
        },
        m_platform.clipboard().pasteboard(), context.contributions);
    m_fileVerbs->contribute(context.contributions);
    m_fileRows = std::make_unique<FileRows>(*m_fileVerbs, QDir::homePath());
    m_pathRows = std::make_unique<PathRows>(*m_fileVerbs, QDir::homePath());
    m_pathSource = std::make_unique<PathSource>(
        *m_paths, [rows = m_pathRows.get()](const QList<PathBrowser::Entry>& entries) { return rows->rows(entries); });
}

void PaletteFeature::makeController(UI::FeatureContext& context)
{
    Platform::DesktopBackends& desktop = m_platform.desktop();
    auto reader = std::make_shared<SelectionReader>(desktop.accessibleSelection(), m_platform.clipboard().primarySelection(),
                                                    m_platform.input().secureInput(), desktop.fileManager());
    m_controller = std::make_unique<CommandPaletteController>(CommandPaletteController::Collaborators{
        .history = *m_history,
        .catalogue = *m_catalogue,
        .frontApp = desktop.frontmostApplication(),
        .registry = m_core.shortcutRegistry(),
        .paletteShortcut = *m_shortcut,
        .selectionShortcut = [&defaults = m_defaults] {
            return defaults.shortcut(PaletteSettings::selectionShortcut);
        },
        .readSelection = [reader](std::optional<qint64> processId, bool fileManagerInFront) {
            return reader->read(processId, fileManagerInFront);
        },
        .fileManagerInFront = [&fileManager = desktop.fileManager()] { return fileManager.isInFront(); },
        .favouriteIDs = [favourites = context.favourites] { return favourites().ids(); },
        .makePanel = [icons = &context.fileIcons, &hotKeys = m_platform.input().hotKeys(),
                      &windows = desktop.ownWindows()](CommandPaletteController& controller) -> std::unique_ptr<PalettePanel> {
            return std::make_unique<PaletteWindow>(windows, controller, *icons, &hotKeys);
        },
        .home = QDir::homePath(),
        .ownIdentifier = paletteOwnIdentifier,
        .scriptRun = [run = Shell::ServiceRef<Shell::ScriptRun>(context.services)] { return run.get(); },
        .quickLook = [preview = m_filePreview.get()](const QUrl& url) {
            if (url.isLocalFile())
                preview->show(url.toLocalFile());
        },
        .largeType = [&largeType = context.largeType](const QString& text) { largeType.show(text); },
        .prewarmSpelling = [&warmUp = *m_wordWarmUp] { warmUp.warmSpelling(); },
    });
    m_catalogueRows = std::make_unique<CatalogueRows>(*m_catalogue, *m_fileRows, *m_controller);
    m_bookmarkSource = std::make_unique<BookmarkPaletteSource>(
        [&index = *m_bookmarks](const QSet<Core::BookmarkBrowser>& browsers, BookmarkPaletteSource::Completion done) {
            index.refresh(browsers, std::move(done));
        },
        m_defaults, browserEntry, bookmarkEffects(m_platform));
    Core::FileSearch& names = m_core.fileSearch();
    m_fileKeywordSource = std::make_unique<FileKeywordPaletteSource>(
        FileKeywordPaletteSource::Searches{
            .names = [&names](const QString& term, int limit, FileKeywordPaletteSource::Files completion) {
                names.search(term, limit, completion);
            },
            .cancelNames = [&names] { names.cancel(); },
            .keyword = [&keywords = *m_fileKeywords](const FileKeyword& keyword,
                                                    FileKeywordPaletteSource::Answer completion) {
                keywords.search(keyword, completion);
            },
            .cancelKeyword = [&keywords = *m_fileKeywords] { keywords.cancel(); },
            .namesProblem = [&names] { return names.problem(); },
            .keywordProblem = [&keywords = *m_fileKeywords] { return keywords.problem(); },
        },
        QDir::homePath(),
        FileKeywordRows::Hooks{
            .fileRows =
                [rows = m_fileRows.get()](const QList<QUrl>& files) {
                    QStringList paths;
                    for (const QUrl& file : files)
                        paths.append(file.toLocalFile());
                    return rows->rows(paths);
                },
            .fileVerbs = [verbs = m_fileVerbs.get()](const QUrl& file) { return verbs->verbs(file.toLocalFile()); },
            .open = [opener = Shell::ServiceRef<Shell::FileOpener>(context.services)](const QString& path) {
                if (opener)
                    opener->open(path);
            },
            .reveal = [&fileManager = desktop.fileManager()](const QString& path) { fileManager.reveal(path); },
            .setQuery = [controller = m_controller.get()](const QString& query) { controller->model().setQuery(query); },
        });
}

// The palette's own row families, each at its slot among those the other
// features bring.
void PaletteFeature::addOwnRows(UI::FeatureContext& context)
{
    ActionCatalogue& catalogue = *m_catalogue;
    Platform::RandomSource& random = m_platform.random().randomSource();
    Platform::Pasteboard& pasteboard = m_platform.clipboard().pasteboard();
    // A secret a generator row copies is the palette's own write, not a copy to record.
    auto generators = std::make_unique<GeneratorPaletteSource>(AnswerSourceCollaborators{
        random, RowClipboard(pasteboard, [history = Shell::ServiceRef<Shell::OwnClipboardWrites>(context.services)] {
            if (history)
                history->wroteOwn();
        })});
    catalogue.add(Shell::PaletteSlot::typedGeneratorRequest, generators->requestStep());
    catalogue.add(Shell::PaletteSlot::typedTerminalCommand,
                  std::make_unique<TerminalCommandSource>(Shell::ServiceRef<Shell::Terminal>(context.services)));
    catalogue.add(Shell::PaletteSlot::typedPath, *m_pathSource);
    catalogue.add(Shell::PaletteSlot::typedAddressPortShareOrUninstall, std::make_unique<EmojiHintSource>());
    catalogue.add(Shell::PaletteSlot::typedWordLookup, *m_wordSource);
    catalogue.add(Shell::PaletteSlot::typedGenerator, std::move(generators));
    catalogue.add(Shell::PaletteSlot::typedDeveloperTool,
                  std::make_unique<DevToolPaletteSource>(AnswerSourceCollaborators{random, RowClipboard(pasteboard)}));
    catalogue.add(Shell::PaletteSlot::typedCalculator, std::make_unique<CalculatorSource>(pasteboard));
    catalogue.add(Shell::PaletteSlot::typedUnitConversion, std::make_unique<ConversionSource>(pasteboard));
    // An emoji is typed as snippets type, where they are built and input may be posted.
    const Shell::ServiceRef<Shell::TextTyping> typing(context.services);
    catalogue.add(Shell::PaletteSlot::typedEmoji,
                  std::make_unique<EmojiSource>(
                      pasteboard,
                      [typing, &probe = m_platform.permissions().permissionProbe()] {
                          return typing && probe.isAccessibilityTrusted();
                      },
                      [typing](const QString& text) { typing->type(text); }));
    // The address alone; then the search keywords and the web fallback.
    catalogue.add(Shell::PaletteSlot::typedSystemCommand, std::make_unique<OpenAddressSource>(openTypedAddress));
    catalogue.add(Shell::PaletteSlot::typedWebSearch,
                  std::make_unique<WebSearchSource>(m_defaults, pasteboard, openTypedAddress));

    catalogue.add(Shell::PaletteSlot::navigation,
                  std::make_unique<NavigationPaletteSource>(
                      m_defaults, context.contributions, [&updater = context.selfUpdater] { return updater.isReady(); },
                      navigationTargets(context)));
    addLauncherRows(context);
    catalogue.add(Shell::PaletteSlot::bookmarks, *m_bookmarkSource);
    catalogue.add(Shell::PaletteSlot::fileKeywords, *m_fileKeywordSource);
    catalogue.add(Shell::PaletteSlot::menuCommands, *m_menuCommandSource);
    catalogue.add(Shell::PaletteSlot::favouriteVerbs,
                  std::make_unique<FavouriteVerbSource>(context.favourites, [&catalogue](const QString& id) {
                      const std::optional<Shell::Action> row = catalogue.shownRow(id);
                      return row && row->remembers();
                  }));
    catalogue.add(Shell::PaletteSlot::tryTyping, std::make_unique<TryTypingSource>());
    // Beside the hub's rows: the palette opened on the selection, as its shortcut opens it.
    catalogue.add(Shell::PaletteSlot::hub, std::make_unique<Shell::PaletteRowsSource>([&controller = *m_controller] {
                      return Shell::PaletteSource::Rows{
                          SelectionRows::actRow([&controller] { controller.showSelectionActions(); })};
                  }));
}

// Quit each running app, then every app but the one in front; open each
// installed application; open each pane the settings window has; flip
// each switch the controls offer here.
void PaletteFeature::addLauncherRows(UI::FeatureContext& context)
{
    Platform::RunningApplications& running = m_platform.applications().runningApplications();
    m_catalogue->add(Shell::PaletteSlot::launcherQuitApps,
                     std::make_unique<QuitAppsPaletteSource>(running, m_platform.applications().catalogue(),
                                                             paletteOwnIdentifier));
    m_catalogue->add(Shell::PaletteSlot::launcherApps,
                     std::make_unique<AppsPaletteSource>(m_core.appIndex(), running, m_platform.desktop().fileManager()));
    m_catalogue->add(Shell::PaletteSlot::launcherSettingsPanes,
                     std::make_unique<SettingsPanesPaletteSource>(SettingsPanesPaletteSource::Window{
                         [&contributions = context.contributions] { return contributions.settingsPanes(); },
                         [&settings = context.settingsWindow](const QString& pane) { settings.show(pane); },
                         [&contributions = context.contributions] { return Shell::SettingsPanes(contributions); }}));
    m_catalogue->add(Shell::PaletteSlot::launcherControls,
                     std::make_unique<ControlsPaletteSource>(
                         [&contributions = context.contributions] {
                             return Shell::ControlCatalogue(contributions).groups(false);
                         },
                         ControlsPaletteSource::Panes{
                             .title = [&contributions = context.contributions](Shell::SettingsPane pane) {
                                 const Shell::Contributions::SettingsPane* entry = contributions.settingsPane(pane);
                                 return entry ? entry->title() : QString();
                             },
                             .open = [&settings = context.settingsWindow](Shell::SettingsPane pane) {
                                 settings.show(Shell::SettingsPanes::id(pane));
                             },
                         }));
    Platform::AddressOpener& opener = m_platform.desktop().addressOpener();
    m_catalogue->add(Shell::PaletteSlot::launcherMediaAndContacts,
                     std::make_unique<ContactsPaletteSource>(
                         *m_contacts,
                         [&rules = m_defaults.rules()] { return rules.read(PaletteSettings::searchesContacts); },
                         ContactRows::Runs{
                             .copy = [&pasteboard = m_platform.clipboard().pasteboard()](const QString& text) {
                                 pasteboard.writeText(text);
                             },
                             .largeType = [&largeType = context.largeType](const QString& text) { largeType.show(text); },
                             .open = [&opener](const QString& address) { opener.open(address); },
                             .handles = [&opener](const QString& scheme) { return opener.handles(scheme); },
                         }));
    m_catalogue->add(Shell::PaletteSlot::systemCommands,
                     std::make_unique<SystemCommandsSource>(SystemCommandsSource::Parts{
                         .outputs = m_platform.audio().outputDevices(),
                         .windows = m_platform.desktop().windowSystem(),
                         .running = running,
                         .fileManager = m_platform.desktop().fileManager(),
                         .session = m_platform.desktop().sessionActions(),
                         .ownPid = QCoreApplication::applicationPid(),
                         .overlay = [&hud = context.hud](const QString& text,
                                                         const QString& symbol) { hud.show(text, symbol, UI::HUD::primaryTint()); },
                         .failure = [&hud = context.hud](const QString& text) {
                             hud.show(text, QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
                         },
                     }));
}

NavigationTargets PaletteFeature::navigationTargets(UI::FeatureContext& context) const
{
    UI::MainPanel& panel = context.panel;
    UI::MainWindowController& mainWindow = context.mainWindow;
    return {
        .openPanelSection = [&panel](Core::PanelSection section) {
            panel.model().select(section);
            panel.controller().show(panel.controller().currentAnchor(), true);
        },
        .openSettings = [&settings = context.settingsWindow] { settings.show(); },
        .openPage = [&mainWindow](Shell::MainDestination page) { mainWindow.show(page); },
        .setEnvironmentMode = [&mainWindow](Shell::EnvironmentMode mode) {
            mainWindow.navigation().setEnvironmentMode(mode);
        },
        .setApplicationsTab = [&mainWindow](Shell::ApplicationsTab tab) {
            mainWindow.navigation().setApplicationsTab(tab);
        },
        .checkForUpdates = [&updater = context.selfUpdater] {
            if (updater.canCheck())
                updater.checkForUpdates();
        },
    };
}

void PaletteFeature::addSettingsPane(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    // Shortcuts, Terminal, Web searches and Browser bookmarks; the action
    // shortcuts' section and then Contacts come below, by position.
    const auto makePane = [this, &contributions, &registry = m_core.shortcutRegistry(),
                           terminal = Shell::ServiceRef<Shell::Terminal>(context.services)] {
        auto* pane = new PaletteSettingsPane(
            m_defaults, PaletteShortcutsSection::make({m_defaults, contributions, registry, m_recorders->maker()}), terminal.get());
        pane->addSection(new BookmarkSettingsSection(*m_bookmarks, m_defaults));
        return static_cast<QWidget*>(pane);
    };
    contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::commandPalette,
        .rawValue = QStringLiteral("Command Palette"),
        .symbol = QStringLiteral("magnifyingglass"),
        .tint = Core::Tint::gray,
        .group = Shell::SettingsPaneGroup::tools,
        .position = 0,
        .make = makePane,
        .synonyms = {QStringLiteral("palette"), QStringLiteral("palette shortcut"), QStringLiteral("shortcut"),
         QStringLiteral("launcher"), QStringLiteral("spotlight"), QStringLiteral("web search"),
         QStringLiteral("search engine"), QStringLiteral("google"), QStringLiteral("duckduckgo"),
         QStringLiteral("keyword"), QStringLiteral("contacts"), QStringLiteral("address book"),
         QStringLiteral("bookmarks"), QStringLiteral("browser bookmarks"), QStringLiteral("action shortcuts"),
         QStringLiteral("assign shortcut"), QStringLiteral("selection"), QStringLiteral("terminal"),
         QStringLiteral("iterm"), QStringLiteral("shell command")},
        .labels = PaletteShortcutsSection::labels()
                  + QStringList{QStringLiteral("When nothing matches, search"), QStringLiteral("Name"),
                                QStringLiteral("Keyword"), QStringLiteral("URL"), QStringLiteral("Web searches"),
                                QStringLiteral("Add Search"), QStringLiteral("Browser bookmarks"),
                                QStringLiteral("Run commands and open folders in"), QStringLiteral("Terminal")},
    });
    contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::commandPalette,
        .position = 20,
        .labels = {QStringLiteral("Search contacts in the Command Palette"), QStringLiteral("Contacts")},
        .make = [this]() -> QWidget* {
            return new ContactsSettingsSection(*m_contacts, m_defaults.rules(),
                                               m_platform.permissions().permissionProbe());
        },
    });
    // The dictionary warmed in the background beside the app index, so the
    // first opening of the palette waits for neither.
    context.contributions.add(Shell::Contributions::Launch{
        Shell::LaunchStep::prewarmAppIndexAndDictionary,
        [&warmUp = *m_wordWarmUp] { warmUp.warmDictionary(); }});
}

// The palette's two shortcuts, at their launch steps and whenever their
// settings change, and the status menu's line that opens it and shows its
// shortcut while that is registered.
void PaletteFeature::addShortcutsAndMenuLine(UI::FeatureContext& context)
{
    CommandPaletteController& controller = *m_controller;
    Shell::Contributions& contributions = context.contributions;
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerPanelShortcuts,
                                                   [&controller] { controller.registerShortcut(); }});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerSelectionShortcuts,
                                                   [&controller] { controller.registerSelectionShortcut(); }});
    contributions.add(Shell::Contributions::ShortcutOwner{Core::PaletteShortcutRegistrar::owner,
                                                          [&controller] { controller.registerShortcut(); }});
    contributions.add(Shell::Contributions::ShortcutOwner{CommandPaletteController::selectionShortcutOwner,
                                                          [&controller] { controller.registerSelectionShortcut(); }});
    contributions.add(Shell::Contributions::Control{
        QStringLiteral("system"), 0, [&controller, &defaults = m_defaults] {
            return QList<Shell::Control>{PaletteControl::make(
                defaults, {[&controller] { return controller.isShortcutRegistered(); },
                           [&controller] { controller.registerShortcut(); }})};
        }});
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::openPalette,
        [&controller](const QVariant&) { controller.show(); },
        [&controller, &defaults = m_defaults](Shell::StatusMenuState& state) {
            Shell::StatusMenuState::ShortcutItem item;
            if (controller.isShortcutRegistered())
                item.registeredShortcut = defaults.commandPaletteShortcut();
            state.palette = item;
        },
    });
}

} // namespace Features::Palette
