#include "Shell/Hub/HubRegistry.h"

#include "Shell/Palette/PaletteActionIDs.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/HubTilePreference.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/SettingsKeys.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Platform/Settings/UserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Hub/PanelSectionDescriptions.h"
#include "Platform/Desktop/Windows/FrontAppSnapshot.h"

#include <algorithm>
#include <iterator>

namespace Shell {

namespace ActionIDs = Shell::PaletteActionIDs;

const QString HubRegistry::needsScreenRecording = QStringLiteral("Needs Screen Recording");
const QString HubRegistry::needsAccessibility = QStringLiteral("Needs Accessibility");
const QString HubRegistry::cannotRunHere = QStringLiteral("This computer cannot run it");
const QString HubRegistry::switchedOff = QStringLiteral("Switched off in Settings");
const QString HubRegistry::notSetUp = QStringLiteral("Not set up in this build");
const QString HubRegistry::fixTitle = QStringLiteral("Settings\u2026");

namespace {

using Requirement = std::function<std::optional<QString>()>;

// The settings panes that fixes open, by their ids in the settings window.
const QString sectionsPane = QStringLiteral("sections");
const QString permissionsPane = QStringLiteral("permissions");
const QString sectionsSettingsTitle = QStringLiteral("Sections Settings");
const QString permissionsSettingsTitle = QStringLiteral("Permissions Settings");

const QString notchHubEnabledKey = QStringLiteral("notchHub.enabled");

// What a tool needs of the system before it can work.
enum class ToolNeed { nothing, screenRecording, accessibility };

struct ToolDescription {
    const char* id;
    const char* title;
    const char* symbol;
    const char* keywords; // separated by ", "
    const char* paletteId;
    const char* shortcutKey = nullptr;
    ToolNeed need = ToolNeed::nothing;
    // The main-window page it opens while its feature is not in this build.
    std::optional<MainDestination> page = std::nullopt;
};

// The tools in hub order; the hub lists the first four before the pages.
const ToolDescription toolDescriptions[] = {
    {ActionIDs::toolPalette, "Command Palette", "magnifyingglass", "palette, command, find, launcher, search tessary",
     ActionIDs::paletteOpen, "palette.shortcut"},
    {ActionIDs::toolClipboard, "Clipboard History", "doc.on.clipboard", "paste, copied, pasteboard",
     ActionIDs::clipboardOpen,
     "clipboard.panelShortcut"},
    {ActionIDs::toolScratchpad, "Scratchpad", "note.text", "notes, jot, markdown", ActionIDs::windowScratchpad,
     "scratchpad.shortcut"},
    {ActionIDs::toolShelf, "Shelf", "tray", "drag, park, drop, files", ActionIDs::shelfOpen, "shelf.shortcut"},
    {ActionIDs::toolRadial, "Radial Menu", "circle.circle", "wheel, ring, pie", ActionIDs::radialOpen},
    {"tool.camera", "Camera Preview", "web.camera", "camera, mirror, webcam, preview", "camera.preview"},
    {"tool.wallpaper", "Wallpaper Gallery", "photo.on.rectangle.angled", "wallpaper, desktop, background, picture",
     "wallpaper.gallery"},
    {"tool.notifications", "Recent Notifications", "bell.badge", "banners, recent, alerts", "notifications.recent"},
    {ActionIDs::toolColour, "Pick a Colour", "eyedropper", "color, hex, rgb, eyedropper", "tools.pickColour"},
    {ActionIDs::toolScreenText, "Copy Text from Screen", "text.viewfinder", "ocr, recognise, read", "tools.screenText"},
    {ActionIDs::toolCaptureArea, "Screenshot an Area", "rectangle.dashed", "capture, screenshot, snap", "capture.area",
     "capture.areaShortcut", ToolNeed::screenRecording},
    {"tool.captureWindow", "Screenshot a Window", "macwindow", "capture, screenshot", "capture.window",
     "capture.windowShortcut", ToolNeed::screenRecording},
    {"tool.captureScreen", "Screenshot the Screen", "display", "capture, screenshot, full screen", "capture.screen",
     "capture.screenShortcut", ToolNeed::screenRecording},
    {"tool.record", "Record the Screen", "record.circle", "video, recording, capture", "capture.record",
     "capture.recordShortcut", ToolNeed::screenRecording},
    {"tool.captureScrolling", "Scrolling Screenshot", "arrow.up.and.down.text.horizontal",
     "capture, screenshot, scroll, long, full page", "capture.scrolling", "capture.scrollingShortcut",
     ToolNeed::screenRecording},
    {"tool.recentCaptures", "Recent Captures", "photo.on.rectangle.angled", "captures, screenshots, recordings, pins",
     "captures.recent"},
    {"tool.keyboardCleaning", "Clean the Keyboard", "keyboard", "wipe, lock keys, block, keyboard cleaning",
     "keyboard.clean", "keyboardCleaning.shortcut", ToolNeed::accessibility},
    {"tool.presentation", "Presentation Mode", "videoprojector", "present, screen share, meeting, demo",
     "presentation.toggle", "presentation.shortcut"},
    {"tool.notchHub", "Notch Hub", "capsule.portrait", "notch, dynamic island, island, pill", "notchHub.toggle"},
    {"tool.appUpdates", "App Updates", "arrow.down.app", "update, outdated, upgrade", "window.appUpdates", nullptr,
     ToolNeed::nothing, MainDestination::applications},
    {"tool.diskImage", "Install from Disk Image", "opticaldiscdrive", "dmg, install, mount", "window.diskImage"},
    {ActionIDs::toolSettings, "Settings", "gearshape", "preferences, options", ActionIDs::windowSettings},
};

constexpr int toolsBeforePages = 4;

// The application's own places that a feature brings.
struct PlaceDescription {
    const char* id;
    const char* title;
    const char* symbol;
    const char* keywords;
    const char* paletteId;
};

const PlaceDescription featurePlaces[] = {
    {"tool.whatsNew", "What's New", "seal", "changes, changelog, release notes", "tessary.whatsNew"},
    {"tool.welcome", "Welcome Tour", "hand.wave", "setup, onboarding, getting started", "tessary.welcome"},
    {"tool.report", "Report a Problem", "exclamationmark.bubble", "bug, feedback, support, help, diagnostics",
     "tessary.report"},
    {"tool.update", "Check for Updates", "arrow.triangle.2.circlepath", "update, upgrade, new version, tessary",
     "tessary.update"},
};

// A settings pane the hub opens: the place is named after the pane's title,
// and the window knows the pane by its id.
struct SettingsPlace {
    const char* title;
    const char* pane;
    const char* symbol;
    const char* keywords;
};

const SettingsPlace settingsPlaces[] = {
    {"Sections", "sections", "square.grid.2x2", "panel, tiles, choose, customise"},
    {"Keyboard Shortcuts", "shortcuts", "command", "keys, hot keys, bindings"},
    {"Permissions", "permissions", "lock.shield", "accessibility, screen recording, privacy, access"},
};

QStringList keywordList(const char* keywords)
{
    return QString::fromUtf8(keywords).split(QStringLiteral(", "), Qt::SkipEmptyParts);
}

HubDestination describedPlace(const char* id, const char* title, const char* symbol, const char* keywords,
                              const char* paletteId)
{
    HubDestination destination;
    destination.id = QString::fromLatin1(id);
    destination.title = QString::fromUtf8(title);
    destination.symbol = QString::fromLatin1(symbol);
    destination.keywords = keywordList(keywords);
    destination.existingPaletteID = QString::fromLatin1(paletteId);
    return destination;
}

// The words a page is also found by, beyond "window" and its group.
QStringList pageWords(MainDestination page)
{
    using D = MainDestination;
    switch (page) {
    case D::system: return {"cpu", "memory", "gpu", "sensors", "monitor", "system monitor"};
    case D::space:
    case D::storage:
    case D::duplicates:
    case D::find:
    case D::compress: return {"disk", "storage"};
    case D::applications: return {"uninstall", "remove app"};
    case D::activity: return {"disk", "storage", "activity", "space recovered", "put back"};
    default: return {};
    }
}

std::optional<QString> pagePaletteId(MainDestination page)
{
    using D = MainDestination;
    switch (page) {
    case D::processes: return QString::fromLatin1(ActionIDs::windowProcesses);
    case D::health: return QString::fromLatin1(ActionIDs::windowHealth);
    case D::storage: return QString::fromLatin1(ActionIDs::windowStorage);
    case D::applications: return QString::fromLatin1(ActionIDs::windowUninstaller);
    case D::environment: return QString::fromLatin1(ActionIDs::windowEnvironment);
    case D::homebrew: return QString::fromLatin1(ActionIDs::windowHomebrew);
    case D::servers: return QString::fromLatin1(ActionIDs::windowServers);
    case D::networkInspector: return QString::fromLatin1(ActionIDs::windowInspector);
    case D::aiUsage: return QString::fromLatin1(ActionIDs::windowAIUsage);
    case D::speedTest: return QString::fromLatin1(ActionIDs::networkSpeedTest);
    case D::automation: return QString::fromLatin1(ActionIDs::automationOpen);
    case D::snippets: return QString::fromLatin1(ActionIDs::windowSnippets);
    default: return std::nullopt;
    }
}

// The first reason of several, asked in order.
Requirement firstOf(Requirement first, Requirement second)
{
    if (!first)
        return second;
    if (!second)
        return first;
    return [first, second]() -> std::optional<QString> {
        if (auto reason = first())
            return reason;
        return second();
    };
}

Requirement always(const QString& reason)
{
    return [reason] { return std::optional<QString>(reason); };
}

Requirement whenNot(std::function<bool()> holds, const QString& reason)
{
    return [holds = std::move(holds), reason]() -> std::optional<QString> {
        return holds() ? std::nullopt : std::optional<QString>(reason);
    };
}

} // namespace

// What the destinations call on; they share it, so they stay usable after
// the registry that made them is gone.
struct HubRegistry::Collaborators {
    const Contributions& contributions;
    Core::Defaults& defaults;
    Platform::PermissionProbe& permissions;
    Hosts hosts;

    // Whether this machine can run a section; only its feature can tell.
    bool canRun(Core::PanelSection section) const { return contributions.canServe(section); }

    // A feature that only gives the section's home tile its line brings no view of it.
    bool panelShows(Core::PanelSection section) const
    {
        const Contributions::PanelSection* entry = contributions.panelSection(section);
        return hosts.showPanel && entry && (entry->make || entry->makeLeading);
    }

    bool isSwitchedOn(Core::PanelSection section) const
    {
        const QList<Core::PanelSectionPreference> choice = defaults.panelSections();
        return std::any_of(choice.cbegin(), choice.cend(), [section](const Core::PanelSectionPreference& preference) {
            return preference.section == section && preference.isEnabled;
        });
    }

    bool hasSettingsPane(const QString& pane) const
    {
        return hosts.showSettings && hosts.settingsPanes && hosts.settingsPanes().contains(pane);
    }

    void tellNotSetUp(const QString& title) const
    {
        if (hosts.tell)
            hosts.tell(HubRegistry::notSetUpSentence(title));
    }
};

HubRegistry::HubRegistry(const Contributions& contributions, Core::Defaults& defaults,
                         Platform::PermissionProbe& permissions, Hosts hosts)
    : m_with(std::make_shared<const Collaborators>(Collaborators{contributions, defaults, permissions, std::move(hosts)}))
{
}

HubRegistry::~HubRegistry() = default;

QString HubRegistry::notSetUpSentence(const QString& title)
{
    return title + QStringLiteral(" is not set up in this build.");
}

QList<HubDestination> HubRegistry::all() const
{
    QList<HubDestination> result;
    for (Core::PanelSection panelSection : Core::allCases<Core::PanelSection>())
        result.append(section(panelSection));
    const QList<HubDestination> tail = tools();
    result.append(tail.mid(0, toolsBeforePages));
    for (MainDestination page : MainDestinations::all())
        result.append(window(page));
    result.append(tail.mid(toolsBeforePages));
    return result;
}

QStringList HubRegistry::ids() const
{
    QStringList result;
    for (const HubDestination& destination : all())
        result.append(destination.id);
    return result;
}

QList<Core::HubTilePreference> HubRegistry::preferences() const
{
    const QStringList known = ids();
    const auto stored = m_with->defaults.hubTiles();
    return stored ? Core::HubTilePreference::reconciled(*stored, known) : Core::HubTilePreference::defaults(known);
}

bool HubRegistry::hasStoredPreferences() const
{
    return m_with->defaults.hasStoredHubTiles();
}

std::function<void()> HubRegistry::openMainWindow(std::optional<MainDestination> page, const QString& title) const
{
    return [with = m_with, page, title] {
        if (with->hosts.showMainWindow)
            with->hosts.showMainWindow(page);
        else
            with->tellNotSetUp(title);
    };
}

// Nothing keeps the pane last shown; a pane this build lacks is not set up.
std::function<void()> HubRegistry::openSettings(std::optional<QString> pane, const QString& title) const
{
    return [with = m_with, pane, title] {
        if (pane ? with->hasSettingsPane(*pane) : bool(with->hosts.showSettings))
            with->hosts.showSettings(pane);
        else
            with->tellNotSetUp(title);
    };
}

std::function<void()> HubRegistry::tellNotSetUp(const QString& title) const
{
    return [with = m_with, title] { with->tellNotSetUp(title); };
}

bool HubRegistry::takeFromFeature(HubDestination& destination, std::optional<MainDestination> page) const
{
    const Contributions::HubPlace* contributed = m_with->contributions.hubPlace(destination.id);
    if (contributed && contributed->open) {
        destination.open = contributed->open;
        if (contributed->requirement)
            destination.requirement = contributed->requirement;
        return true;
    }
    if (page) {
        destination.open = openMainWindow(page, destination.title);
    } else {
        destination.requirement = always(notSetUp);
        destination.open = tellNotSetUp(destination.title);
    }
    return false;
}

// Until the panel and the section's feature are in the build, a section
// opens its page of the main window where it has one.
HubDestination HubRegistry::section(Core::PanelSection panelSection) const
{
    const QString name = Core::nameOf(panelSection);
    const PanelSectionDescriptions described(m_with->contributions);
    const std::optional<MainDestination> page = described.page(panelSection);
    HubDestination destination;
    destination.id = QStringLiteral("section.") + name;
    destination.title = described.title(panelSection);
    destination.symbol = described.symbol(panelSection);
    destination.keywords = {QStringLiteral("panel"), described.summary(panelSection)};
    destination.existingPaletteID = QStringLiteral("panel.") + name;
    destination.requirement = [with = m_with, panelSection, page]() -> std::optional<QString> {
        if (!with->canRun(panelSection))
            return cannotRunHere;
        if (!with->panelShows(panelSection))
            return page ? std::nullopt : std::optional<QString>(notSetUp);
        return with->isSwitchedOn(panelSection) ? std::nullopt : std::optional<QString>(switchedOff);
    };
    if (!m_with->panelShows(panelSection)) {
        destination.open = page ? openMainWindow(page, destination.title) : tellNotSetUp(destination.title);
        return destination;
    }
    if (m_with->canRun(panelSection))
        destination.fix = HubDestination::Fix{fixTitle, openSettings(sectionsPane, sectionsSettingsTitle)};
    destination.open = [with = m_with, panelSection] { with->hosts.showPanel(panelSection); };
    return destination;
}

HubDestination HubRegistry::window(MainDestination page) const
{
    HubDestination destination;
    destination.id = QStringLiteral("window.") + MainDestinations::rawValue(page);
    destination.title = MainDestinations::title(page);
    destination.symbol = MainDestinations::symbol(page);
    destination.keywords = {QStringLiteral("window")};
    const QString group = MainDestinations::group(page);
    if (!group.isEmpty()) {
        destination.group = group;
        destination.keywords.append(group);
    }
    destination.keywords.append(pageWords(page));
    destination.existingPaletteID = pagePaletteId(page);
    destination.open = openMainWindow(page, destination.title);
    return destination;
}

QList<HubDestination> HubRegistry::tools() const
{
    QList<HubDestination> result;
    for (int index = 0; index < int(std::size(toolDescriptions)); ++index)
        result.append(tool(index));
    result.append(places());
    return result;
}

HubDestination HubRegistry::tool(int index) const
{
    const ToolDescription& description = toolDescriptions[index];
    HubDestination destination = describedPlace(description.id, description.title, description.symbol,
                                                description.keywords, description.paletteId);
    destination.needsFrontmostApp = destination.id == QLatin1String(ActionIDs::toolClipboard);
    if (description.shortcutKey) {
        const QString key = QString::fromLatin1(description.shortcutKey);
        destination.dedicated = HubDestination::DedicatedShortcut{key, [with = m_with, key] {
            // The palette's shortcut has a default while none was ever chosen.
            return key == Core::SettingsKeys::paletteShortcut ? with->defaults.commandPaletteShortcut()
                                                              : with->defaults.shortcut(key);
        }};
    }

    if (destination.id == QLatin1String(ActionIDs::toolSettings)) {
        destination.open = openSettings(std::nullopt, destination.title);
        return destination;
    }
    // The palette opens through the shell's own seam, as the panel opens it.
    if (destination.id == QLatin1String(ActionIDs::toolPalette)) {
        if (const Contributions::PaletteOpener& opener = m_with->contributions.paletteOpener(); opener.open) {
            destination.open = [open = opener.open] { open(std::nullopt); };
            return destination;
        }
    }
    if (!takeFromFeature(destination, description.page))
        return destination;

    Requirement need;
    Platform::PermissionProbe& permissions = m_with->permissions;
    if (description.need == ToolNeed::screenRecording)
        need = whenNot([&permissions] { return permissions.canRecordScreen(); }, needsScreenRecording);
    else if (description.need == ToolNeed::accessibility)
        need = whenNot([&permissions] { return permissions.isAccessibilityTrusted(); }, needsAccessibility);
    if (need) {
        destination.requirement = firstOf(need, destination.requirement);
        destination.fix = HubDestination::Fix{fixTitle, openSettings(permissionsPane, permissionsSettingsTitle)};
    }
    if (destination.id == QLatin1String("tool.notchHub")) {
        // The switch is flipped here; the notch hub's own open applies it.
        Platform::UserDefaults& store = m_with->defaults.store();
        destination.open = [&store, apply = destination.open] {
            store.setObject(notchHubEnabledKey, !store.boolean(notchHubEnabledKey));
            apply();
        };
    }
    return destination;
}

QList<HubDestination> HubRegistry::places() const
{
    QList<HubDestination> result;

    HubDestination panel = describedPlace("tool.panel", "Tray Panel", "menubar.arrow.up.rectangle",
                                          "panel, home, control centre, sections", "tessary.panel");
    if (m_with->hosts.showPanel) {
        panel.open = [with = m_with] { with->hosts.showPanel(std::nullopt); };
    } else {
        panel.requirement = always(notSetUp);
        panel.open = tellNotSetUp(panel.title);
    }
    result.append(panel);

    HubDestination mainWindow = describedPlace("tool.mainWindow", "Tessary Window", "macwindow",
                                               "main window, sidebar, tools", "tessary.window");
    mainWindow.open = openMainWindow(std::nullopt, mainWindow.title);
    result.append(mainWindow);

    for (const SettingsPlace& place : settingsPlaces) {
        const QString raw = QString::fromUtf8(place.title);
        HubDestination settings;
        settings.id = QStringLiteral("tool.settings.") + raw;
        settings.title = raw + QStringLiteral(" Settings");
        settings.symbol = QString::fromLatin1(place.symbol);
        settings.keywords = QStringList{QStringLiteral("settings"), QStringLiteral("preferences")}
                            + keywordList(place.keywords);
        settings.existingPaletteID = QStringLiteral("settings.") + raw;
        const QString pane = QString::fromLatin1(place.pane);
        settings.requirement = whenNot([with = m_with, pane] { return with->hasSettingsPane(pane); }, notSetUp);
        settings.open = openSettings(pane, settings.title);
        result.append(settings);
    }

    for (const PlaceDescription& place : featurePlaces) {
        HubDestination destination = describedPlace(place.id, place.title, place.symbol, place.keywords, place.paletteId);
        takeFromFeature(destination);
        result.append(destination);
    }
    return result;
}

} // namespace Shell
