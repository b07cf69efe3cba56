#include "App/Composition.h"

#include "App/FeatureList.h"
#include "App/FeatureModules.h"
#include "App/IndexedApps.h"
#include "App/ServiceDemandSources.h"
#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Base/Threads/IdleThreads.h"
#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Features/WhatsNew/WhatsNewBuild.h"
#include "Platform/Audio/AudioBackends.h"
#include "Platform/Audio/AudioOutputDevices.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Platform/Desktop/Notifications/Notifier.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Platform/Desktop/StatusItem.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Platform/Settings/SettingsBackends.h"
#include "Platform/Settings/UserDefaults.h"
#include "Platform/Storage/StorageBackends.h"
#include "Platform/Storage/VolumeInfo.h"
#include "Platform/System/HeapMemory.h"
#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"
#include "Shell/AppLocation/AppLocation.h"
#include "Shell/Contributions.h"
#include "Shell/Files/FileOpening.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Controls/Control.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Shell/Controls/ControlsHomeTile.h"
#include "Shell/Controls/InputChanges.h"
#include "Shell/Settings/SettingsPanes.h"
#include "UI/Controls/ControlsView.h"
#include "Shell/Favourites/FavouritesStore.h"
#include "Shell/Hub/HubRegistry.h"
#include "Shell/ServiceDemand/FeatureLauncher.h"
#include "Shell/Settings/SettingsPaneMigration.h"
#include "Shell/Updates/SelfUpdater.h"
#include "UI/Kit/DialogFilePicker.h"
#include "UI/Kit/TaskBarPresence.h"
#include "UI/Kit/WindowRoom.h"
#include "UI/StatusMenu/StatusItemIcon.h"
#include "UI/Kit/FileIconCache.h"
#include "UI/Kit/KeyablePanel.h"
#include "UI/Kit/Symbols.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/LargeTypeController.h"
#include "UI/Overlays/PermissionOffer.h"
#include "UI/FeatureContext.h"
#include "UI/Settings/PanelSectionsPane.h"
#include "UI/Settings/Permissions/PermissionsPane.h"
#include "UI/Settings/SettingsWindowController.h"
#include "UI/Settings/ShortcutRecorders.h"
#include "Shell/Onboarding/PresetModel.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Shell/Panel/PanelSettingsModel.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QPixmapCache>
#include <QThreadPool>

#include <algorithm>

namespace App {

namespace {

// How the desktop knows this application, so it is never its own "previous" one.
const QString ownIdentifier = QStringLiteral("tessary");

UI::SettingsWindowController::Hooks settingsWindowHooks(UI::TaskBarPresence& taskBar)
{
    UI::SettingsWindowController::Hooks hooks;
    hooks.windowOpened = [&taskBar](QWidget* window) { taskBar.opened(window); };
    hooks.windowClosed = [&taskBar](QWidget* window) { taskBar.closed(window); };
    hooks.quit = [] { QCoreApplication::quit(); };
    return hooks;
}

// The settings sidebar's way to the main window's pages this build has.
UI::SettingsWindowController::Hooks settingsWindowHooks(UI::TaskBarPresence& taskBar, const UI::WindowRoom& room,
                                                        const Shell::Contributions& contributions,
                                                        std::function<void(Shell::MainDestination)> openMainPage)
{
    UI::SettingsWindowController::Hooks hooks = settingsWindowHooks(taskBar);
    hooks.room = room;
    hooks.hasMainPage = [&contributions](Shell::MainDestination page) { return contributions.page(page) != nullptr; };
    hooks.openMainPage = std::move(openMainPage);
    return hooks;
}

UI::MainWindowController::Hooks mainWindowHooks(Core::Defaults& defaults, UI::SettingsWindowController& settings,
                                                UI::TaskBarPresence& taskBar, Platform::HeapMemory& heap,
                                                const UI::WindowRoom& room)
{
    const UI::SettingsWindowController::Hooks windows = settingsWindowHooks(taskBar);
    UI::MainWindowController::Hooks hooks;
    hooks.collapsedGroups = {[&defaults] { return defaults.mainWindowCollapsedGroups(); },
                             [&defaults](const QStringList& groups) { defaults.setMainWindowCollapsedGroups(groups); }};
    hooks.openSettings = [&settings](const std::optional<QString>& pane) { settings.show(pane); };
    hooks.quit = windows.quit;
    hooks.windowOpened = windows.windowOpened;
    hooks.windowClosed = windows.windowClosed;
    hooks.room = room;
    // What the pages freed stays in the heap until it is given back.
    hooks.pagesClosed = [&heap] {
        // The icons the pages drew stay cached, to the cache's 10 MB, until let go.
        QPixmapCache::clear();
        // So do the theme icons they were handed, with their decoded pictures.
        UI::Symbols::letGoOfIcons();
        // So do the fonts they drew in, with their glyphs, shaping tables and
        // the font files FreeType maps, as long as the thread lives. A font
        // still in use is held by its users and looked up afresh.
        // QFont::cleanup is Qt-internal (declared, not documented): what it
        // does, drop this thread's font cache, was checked on Qt 6.4.
        QFont::cleanup();
        // So do the idle threads of its pools and queues until they expire,
        // and Qt's objects for those that have, until their pool is reset.
        Base::endIdleThreads();
        Base::Log::app().notice("Main window's pages let go: heap {}",
                                Base::pub(heap.trimHeap() ? "trimmed" : "had nothing free"));
    };
    return hooks;
}

Shell::HubRegistry::Hosts hubHosts(UI::MainWindowController& mainWindow, UI::SettingsWindowController& settings,
                                   UI::HUD& hud, std::function<void(std::optional<Core::PanelSection>)> showPanel)
{
    Shell::HubRegistry::Hosts hosts;
    hosts.showPanel = std::move(showPanel);
    hosts.showMainWindow = [&mainWindow](std::optional<Shell::MainDestination> page) { mainWindow.show(page); };
    hosts.showSettings = [&settings](const std::optional<QString>& pane) { settings.show(pane); };
    hosts.settingsPanes = [&settings] { return settings.panes(); };
    hosts.tell = [&hud](const QString& sentence) {
        hud.show(sentence, QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
    };
    return hosts;
}

UI::MainPanel::Hosts panelHosts(UI::MainWindowController& mainWindow, UI::SettingsWindowController& settings,
                                UI::HUD& hud, Shell::FeatureLauncher& launcher, Platform::DesktopBackends& desktop,
                                Platform::HotKeyBackend& heldKeys, const Shell::Contributions& contributions)
{
    UI::MainPanel::Hosts hosts;
    hosts.openPalette = [&contributions](const std::optional<Platform::FrontAppSnapshot>& previous) {
        if (const auto& opener = contributions.paletteOpener(); opener.open)
            opener.open(previous);
    };
    hosts.frontApp = [&front = desktop.frontmostApplication()] { return front.snapshot(ownIdentifier); };
    Platform::StatusItem& statusItem = desktop.statusItem();
    hosts.openMainWindow = [&mainWindow](std::optional<Shell::MainDestination> page) { mainWindow.show(page); };
    hosts.showSettings = [&settings](const std::optional<QString>& pane) { settings.show(pane); };
    hosts.quit = [] { QCoreApplication::quit(); };
    hosts.reconcile = [&launcher] { launcher.reconcile(); };
    hosts.tell = [&hud](const QString& text, const QString& symbol) { hud.show(text, symbol, UI::HUD::primaryTint()); };
    hosts.anchor = [&statusItem] { return statusItem.anchor(); };
    hosts.heldKeys = &heldKeys;
    return hosts;
}

// Before the first launch settles them, the panel will get sections.
bool panelMayShowSections(const Core::Defaults& defaults)
{
    if (!defaults.hasStoredPanelSections())
        return true;
    const QList<Core::PanelSectionPreference> sections = defaults.panelSections();
    return std::any_of(sections.cbegin(), sections.cend(),
                       [](const Core::PanelSectionPreference& section) { return section.isEnabled; });
}

// A Linux program has no information dictionary; its version and build are
// the ones it was built as, and it never runs from an application bundle.
Shell::SelfUpdater linuxSelfUpdater()
{
    return Shell::SelfUpdater({{Shell::SelfUpdater::versionKey, QCoreApplication::applicationVersion()},
                               {Shell::SelfUpdater::buildKey, Features::WhatsNew::WhatsNewBuild::text()}},
                              false);
}

} // namespace

// In the order they need each other; dropped in reverse.
struct Composition::Parts {
    Parts(Platform::Backends& platform, UI::FilePicker* picker)
        : backends(platform)
        , ownFilePicker(picker ? nullptr : std::make_unique<UI::DialogFilePicker>())
        , filePicker(picker ? *picker : *ownFilePicker)
        , defaults(platform.settings().userDefaults())
        , core(platform, defaults)
        , taskBarPresence(platform.desktop().applicationHost())
        , hud(platform.desktop().ownWindows())
        , largeType(platform.desktop().ownWindows(), &platform.input().hotKeys())
        , fileIcons([&volumes = platform.storage().volumeInfo()] { return volumes.mountTable(); })
        , windowRoom([&statusItem = platform.desktop().statusItem()] { return statusItem.anchor(); })
        , permissionOffer(platform.permissions().permissionProbe(), windowRoom)
        , settingsWindow(settingsWindowHooks(taskBarPresence, windowRoom, contributions,
                                          [this](Shell::MainDestination page) { mainWindow.show(page); }))
        , mainWindow(contributions, mainWindowHooks(defaults, settingsWindow, taskBarPresence, platform.system().heapMemory(),
                                                 windowRoom))
        , demand(defaults, mainWindow, contributions)
        , launcher(contributions, [this] { return demand.current(); })
        , hub(contributions, defaults, platform.permissions().permissionProbe(),
              hubHosts(mainWindow, settingsWindow, hud, [this](std::optional<Core::PanelSection> section) { showPanel(section); }))
        , selfUpdater(linuxSelfUpdater())
        , panel(defaults, contributions, platform.audio().outputDevices(), platform.desktop().ownWindows(),
                panelHosts(mainWindow, settingsWindow, hud, launcher, platform.desktop(), platform.input().hotKeys(),
                           contributions))
        , context{{
                      .platform = platform,
                      .defaults = defaults,
                      .core = core,
                      .contributions = contributions,
                      .services = services,
                      .launcher = launcher,
                      .hub = hub,
                      .selfUpdater = selfUpdater,
                      .favourites = [this]() -> Shell::FavouritesStore& { return favouritesStore(); },
                      .openMainWindow = [this](std::optional<Shell::MainDestination> page) { mainWindow.show(page); },
                      .openSettings = [this](const std::optional<QString>& pane) { settingsWindow.show(pane); },
                      .sayFailure = [this](const QString& sentence) { sayFailure(sentence); },
                  },
                  hud, largeType, fileIcons, permissionOffer, mainWindow, settingsWindow, panel, taskBarPresence, filePicker,
                  shortcutRecorders, consentQueries, windowRoom}
        , installedApps(core.appIndex())
        , fileOpening(platform.storage().fileOpeners(), [this](const QString& sentence) { sayFailure(sentence); })
        , modules(context)
    {
        // A reveal whose folder nothing opened is said, wherever it was asked for.
        platform.desktop().fileManager().setFailureSink([this](const QString& sentence) { sayFailure(sentence); });
    }

    // The platform outlives the composition: it is told nothing more.
    ~Parts() { backends.desktop().fileManager().setFailureSink({}); }

    void sayFailure(const QString& sentence)
    {
        hud.show(sentence, QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
    }

    // At a section's detail, or at its home; the panel is made after the hub.
    void showPanel(std::optional<Core::PanelSection> section)
    {
        UI::MainPanelController& controller = panel.controller();
        if (section)
            panel.model().select(*section);
        controller.show(controller.currentAnchor(), section.has_value());
    }

    Shell::FavouritesStore& favouritesStore()
    {
        if (!favourites)
            favourites = std::make_unique<Shell::FavouritesStore>(
                hub, defaults, [this] { return contributions.paletteActionCatalogue(); });
        return *favourites;
    }

    Platform::Backends& backends;
    const std::unique_ptr<UI::FilePicker> ownFilePicker;
    UI::FilePicker& filePicker;
    Shell::Contributions contributions;
    Shell::ServiceDirectory services;
    // The permissions pane's and the welcome's consent queries, finished
    // before the platform they ask goes (on Linux each answers at once).
    QThreadPool consentQueries;
    Core::Defaults defaults;
    Core::CoreServices core;
    UI::TaskBarPresence taskBarPresence;
    UI::HUD hud;
    UI::LargeTypeController largeType;
    UI::FileIconCache fileIcons;
    UI::ShortcutRecorders shortcutRecorders;
    // Where our windows open: clear of the tray icon as well as in the work area.
    UI::WindowRoom windowRoom;
    UI::PermissionOffer permissionOffer;
    UI::SettingsWindowController settingsWindow;
    UI::MainWindowController mainWindow;
    ServiceDemandSources demand;
    Shell::FeatureLauncher launcher;
    Shell::HubRegistry hub;
    // Made on first use: the first use takes the first list from the hub.
    std::unique_ptr<Shell::FavouritesStore> favourites;
    Shell::SelfUpdater selfUpdater;
    UI::MainPanel panel;
    UI::FeatureContext context;
    // What the composition lends every feature through the directory.
    IndexedApps installedApps;
    Shell::FileOpening fileOpening;
    // Last: the modules go first, in reverse, while what they were given lives.
    FeatureModules modules;
};

void Composition::limitThreadHeaps(Platform::Backends& platform)
{
    // A few heaps shared by the threads rather than one kept for each that
    // was ever busy at once: a closed window's pools had made some thirty. Text
    // recognition, which allocates on as many threads as there are idle
    // cores, ran as fast on four; on two it took more CPU.
    platform.system().heapMemory().limitThreadHeaps(4);
}

void Composition::setUpHeapsBeforeThreads(Platform::Backends& platform)
{
    limitThreadHeaps(platform);
}

Composition::Composition()
    : Composition(Platform::Backends::current())
{
}

Composition::Composition(Platform::Backends& platform)
    : Composition(platform, makeFeatures)
{
}

Composition::Composition(Platform::Backends& platform, const FeatureMaker& features, UI::FilePicker* filePicker)
    : m_parts(std::make_unique<Parts>(platform, filePicker))
{
    limitThreadHeaps(platform);
    // Qt's pool and the consent queries give back idle threads as every
    // other pool does, so the ones a closed window kept busy end with it.
    Base::giveBackIdleThreads(*QThreadPool::globalInstance());
    Base::giveBackIdleThreads(m_parts->consentQueries);
    // The panel's home page reads the sound output once, when it is made half
    // a second from now; with no section to show there is no home page, and
    // the sound server is asked only when something needs it (the status
    // menu's Audio section asks when the menu is first built).
    if (panelMayShowSections(m_parts->defaults))
        m_parts->backends.audio().outputDevices().prepare();
    // Our own banners carry the status item's glyph, as the tray draws it.
    m_parts->backends.desktop().notifier().setPicture(
        UI::StatusItemIcon::draw(64, false, QGuiApplication::palette().color(QPalette::WindowText)));
    addShellPanes();
    lendSharedServices();
    if (features)
        features(m_parts->modules);
    // Every module is installed: what they lend one another is all there.
    m_parts->services.seal();
    // Last: the settings window lists the panes the features brought.
    m_parts->settingsWindow.addPanes(m_parts->contributions);
}

// The installed apps and the opening of files, which many features ask for
// and none owns; the app index is warmed in the background at launch, so
// that the first list asked for waits for no scan.
void Composition::lendSharedServices()
{
    Parts& parts = *m_parts;
    parts.services.provide<Shell::InstalledApps>(parts.installedApps);
    parts.services.provide<Shell::FileOpener>(parts.fileOpening);
    parts.contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::prewarmAppIndexAndDictionary,
                                                         [&apps = parts.core.appIndex()] { apps.prewarm(); }});
}

// The shell's own panes: the permissions, and the panel's sections, each
// window with its own model living with its pane.
void Composition::addShellPanes()
{
    Parts& parts = *m_parts;
    // Stored references to panes that were split, renamed before anything reads them.
    parts.contributions.add(Shell::Contributions::Launch{
        Shell::LaunchStep::migrateSettingsPaneIds,
        [&store = parts.defaults.store()] { Shell::SettingsPaneMigration::migrateStoredIDs(store); }});
    parts.contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::permissions,
        .rawValue = QStringLiteral("Permissions"),
        .symbol = QStringLiteral("hand.raised.fill"),
        .tint = Core::Tint::blue,
        .group = Shell::SettingsPaneGroup::tessary,
        .position = 1,
        .make = [&probe = parts.backends.permissions().permissionProbe(), &queries = parts.consentQueries,
                  helper = parts.backends.system().systemCommands().path(Platform::SystemCommand::grantInputAccess),
                  &pasteboard = parts.backends.clipboard().pasteboard()] {
            return static_cast<QWidget*>(new UI::PermissionsPane(
                probe, {.serviceQueue = queries,
                        .inputAccessHelper = helper,
                        .copy = [&pasteboard](const QString& text) { pasteboard.writeText(text); }}));
        },
        .synonyms = {QStringLiteral("privacy"), QStringLiteral("permission"), QStringLiteral("grant"),
         QStringLiteral("allow"), QStringLiteral("access"), QStringLiteral("x11"), QStringLiteral("xorg"),
         QStringLiteral("wayland"), QStringLiteral("input devices"), QStringLiteral("uinput"),
         QStringLiteral("tessary-grant-input-access"), QStringLiteral("camera"), QStringLiteral("d-bus"),
         QStringLiteral("services")},
        .labels = UI::PermissionsPane::searchLabels(),
    });
    addControls();
    const auto makeSections = [&parts]() -> QWidget* {
        auto* model = new Shell::PanelSettingsModel(parts.defaults, parts.panel.model(), parts.panel.sectionStore(),
                                                    [&parts] { parts.launcher.reconcile(); });
        auto* pane =
            new UI::PanelSectionsPane(*model, std::make_unique<Shell::PresetModel>(*model, parts.contributions));
        model->setParent(pane);
        return pane;
    };
    parts.contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::sections,
        .rawValue = QStringLiteral("Sections"),
        .symbol = QStringLiteral("square.grid.2x2"),
        .tint = Core::Tint::blue,
        .group = Shell::SettingsPaneGroup::tessary,
        .position = 4,
        .make = makeSections,
        .synonyms = {QStringLiteral("panel sections"), QStringLiteral("reorder"), QStringLiteral("chooser"),
         QStringLiteral("presets"), QStringLiteral("preset"), QStringLiteral("hide a section"),
         QStringLiteral("slider"), QStringLiteral("customise panel"), QStringLiteral("customize panel")},
        .labels = {QStringLiteral("Panel sections"), QStringLiteral("Start from a preset"), QStringLiteral("Display slider"),
         QStringLiteral("Sound slider"), QStringLiteral("Home page sliders"), QStringLiteral("Panel opens on"),
         QStringLiteral("Opening the panel")},
    });
}

// Every switch the features bring: the Controls pane, the panel's Controls
// section and its tile, and the one switch that turns every input change off.
void Composition::addControls()
{
    Parts& parts = *m_parts;
    Shell::Contributions& contributions = parts.contributions;
    contributions.add(Shell::Contributions::Control{
        QStringLiteral("mouse"), Shell::InputChanges::controlPosition,
        [&contributions] { return QList<Shell::Control>{Shell::InputChanges(contributions).control()}; }});
    const auto makeView = [&parts](bool embedded) -> QWidget* {
        UI::ControlsViewHooks hooks{
            .showSettings = [&parts](Shell::SettingsPane pane) {
                parts.settingsWindow.show(Shell::SettingsPanes::id(pane));
            },
            .paneName = [&parts](Shell::SettingsPane pane) {
                const Shell::Contributions::SettingsPane* found = parts.contributions.settingsPane(pane);
                return found ? found->rawValue : QString();
            },
            .leadingCard = parts.contributions.controlsCard().make,
        };
        return new UI::ControlsView(
            [&contributions = parts.contributions] { return Shell::ControlCatalogue(contributions).groups(true); },
            embedded, std::move(hooks));
    };
    contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::controls,
        .rawValue = QStringLiteral("Controls"),
        .symbol = QStringLiteral("switch.2"),
        .tint = Core::Tint::green,
        .group = Shell::SettingsPaneGroup::tessary,
        .position = 3,
        .make = [makeView] { return makeView(false); },
        .synonyms = {QStringLiteral("switches"), QStringLiteral("behaviours"), QStringLiteral("what is on")},
        .labels = {QStringLiteral("Controls")},
    });
    Shell::Contributions::PanelSection section{
        .section = Core::PanelSection::controls,
        .title = QStringLiteral("Controls"),
        .symbol = QStringLiteral("switch.2"),
        .summary = QStringLiteral("Every behaviour Tessary has been told to keep doing, as switches"),
        .missingTile = QStringLiteral("No switches on"),
    };
    section.make = [makeView] { return makeView(true); };
    section.tile = [&contributions] {
        return Shell::ControlsHomeTile::state(
            Shell::ControlCatalogue::enabledCount(Shell::ControlCatalogue(contributions).groups(false)));
    };
    contributions.add(section);
}

// The windows show what the features made, so they go first; then the
// modules, last made first; then what the modules were given.
Composition::~Composition()
{
    delete m_parts->mainWindow.window();
    delete m_parts->settingsWindow.window();
    delete m_parts->panel.controller().panel();
}

Shell::Contributions& Composition::contributions() { return m_parts->contributions; }
Core::Defaults& Composition::defaults() { return m_parts->defaults; }
Core::CoreServices& Composition::core() { return m_parts->core; }
FeatureModules& Composition::modules() { return m_parts->modules; }
UI::TaskBarPresence& Composition::taskBarPresence() { return m_parts->taskBarPresence; }
UI::HUD& Composition::hud() { return m_parts->hud; }
UI::PermissionOffer& Composition::permissionOffer() { return m_parts->permissionOffer; }
UI::SettingsWindowController& Composition::settingsWindow() { return m_parts->settingsWindow; }
UI::MainWindowController& Composition::mainWindow() { return m_parts->mainWindow; }
UI::MainPanel& Composition::panel() { return m_parts->panel; }
Shell::FeatureLauncher& Composition::launcher() { return m_parts->launcher; }
Shell::HubRegistry& Composition::hub() { return m_parts->hub; }

Shell::FavouritesStore& Composition::favourites()
{
    return m_parts->favouritesStore();
}
Shell::SelfUpdater& Composition::selfUpdater() { return m_parts->selfUpdater; }

AppDelegate::Environment Composition::environment()
{
    Parts& parts = *m_parts;
    AppDelegate::Environment environment{parts.defaults,
                                          parts.backends.desktop().statusItem(),
                                          parts.backends.permissions().permissionProbe(),
                                          parts.mainWindow,
                                          parts.settingsWindow,
                                          parts.launcher,
                                          parts.contributions,
                                          Base::ApplicationSupport::directory()};
    environment.selfUpdater = &parts.selfUpdater;
    environment.panel = &parts.panel.controller();
    // Nowhere a Linux program runs from is a loose copy a move would settle
    // (packages, own installs, build folders, image mounts), so only the place is logged.
    environment.reportLocation = [&facts = parts.backends.system().applicationLocationFacts()] {
        Base::Log::app().notice("Running from: {}", Base::pub(Shell::AppLocation::current(facts).description()));
    };
    return environment;
}

} // namespace App
