#include "App/PaletteSources.h"

#include "App/Composition.h"
#include "Core/Settings/Defaults.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/PathSource.h"
#include "Features/Palette/Rows/AppsPaletteSource.h"
#include "Features/Palette/Rows/BookmarkPaletteSource.h"
#include "Features/Palette/Rows/CalculatorSource.h"
#include "Features/Palette/Rows/ConversionSource.h"
#include "Features/Palette/Rows/DevToolPaletteSource.h"
#include "Features/Palette/Rows/EmojiSource.h"
#include "Features/Palette/Rows/FavouriteVerbSource.h"
#include "Features/Palette/Rows/FileKeywordPaletteSource.h"
#include "Features/Palette/Rows/GeneratorPaletteSource.h"
#include "Features/Palette/Rows/MenuCommandSource.h"
#include "Features/Palette/Rows/NavigationPaletteSource.h"
#include "Features/Palette/Rows/OpenAddressSource.h"
#include "Features/Palette/Rows/QuitAppsPaletteSource.h"
#include "Features/Palette/Rows/SettingsPanesPaletteSource.h"
#include "Features/Palette/Rows/TryTypingSource.h"
#include "Features/Palette/Rows/WebSearchSource.h"
#include "Features/Palette/Rows/WordSource.h"
#include "Features/Palette/Sources/AppIndex.h"
#include "Features/Palette/UI/PaletteServices.h"
#include "Features/Shortcuts/ActionShortcutVerbSource.h"
#include "Features/Shortcuts/UI/ShortcutsFeature.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Platform/Random/RandomBackends.h"
#include "Shell/Contributions.h"
#include "Shell/MainWindow/MainWindowNavigation.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Shell/Updates/SelfUpdater.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"
#include "UI/Settings/SettingsWindowController.h"

#include <QDesktopServices>
#include <QUrl>

#include <memory>

namespace App {

namespace {

Features::Palette::NavigationTargets navigationTargets(Composition& composition, const PaletteSources::FromFeatures& features)
{
    UI::MainPanel& panel = composition.panel();
    UI::MainWindowController& mainWindow = composition.mainWindow();
    Shell::SelfUpdater& updater = composition.selfUpdater();
    return {
        .openPanelSection = [&panel](Core::PanelSection section) {
            panel.model().select(section);
            panel.controller().show(panel.controller().currentAnchor(), true);
        },
        .openSettings = [&settings = composition.settingsWindow()] { settings.show(); },
        .openPage = [&mainWindow](Shell::MainDestination page) { mainWindow.show(page); },
        .setEnvironmentMode = [&mainWindow](Shell::EnvironmentMode mode) {
            mainWindow.navigation().setEnvironmentMode(mode);
        },
        .setApplicationsTab = [&mainWindow](Shell::ApplicationsTab tab) {
            mainWindow.navigation().setApplicationsTab(tab);
        },
        .checkForUpdates = [&updater] {
            if (updater.canCheck())
                updater.checkForUpdates();
        },
        .openScratchpad = features.openScratchpad,
        .newScratchNote = features.newScratchNote,
    };
}

// Typed and searched addresses; their sources let only http and https through.
void openTypedAddress(const QUrl& address)
{
    QDesktopServices::openUrl(address);
}

} // namespace

void PaletteSources::install(Composition& composition, const FromFeatures& features)
{
    Features::Palette::PaletteServices& palette = composition.palette();
    Features::Palette::ActionCatalogue& catalogue = palette.catalogue();

    // Typed commands. The first source whose answer is present answers
    // alone, so these go in the steps' order; a step nobody registered
    // passes the text on:
    //   0 generator request, parsed on every query (kept for step 8)
    //   1 ">" terminal command          2 typed path
    //   3 automation keyword            4 addresses, ports, sharing, uninstalling
    //   5 recent captures               6 "define" and "spell"
    //   7 QR code                       8 generator
    //   9 developer tool               10 timer command
    //  11 calculator                   12 unit conversion
    //  13 emoji                        14 system command (volume, brightness,
    //                                     keep awake, address, port, share, uninstall)
    //  15 web-search keyword
    Platform::RandomSource& random = Platform::Backends::current().random().randomSource();
    Platform::Pasteboard& pasteboard = Platform::Backends::current().clipboard().pasteboard();
    // A secret a generator row copies is the clipboard history's own write, not a copy to record.
    auto generators = std::make_unique<Features::Palette::GeneratorPaletteSource>(Features::Palette::AnswerSourceCollaborators{
        random, Features::Palette::RowClipboard(pasteboard, features.ownClipboardWrite)});
    catalogue.add(Shell::PaletteSlot::typedGeneratorRequest, generators->requestStep());
    catalogue.add(Shell::PaletteSlot::typedPath, palette.pathSource());
    catalogue.add(Shell::PaletteSlot::typedWordLookup, palette.wordSource());
    catalogue.add(Shell::PaletteSlot::typedGenerator, std::move(generators));
    catalogue.add(Shell::PaletteSlot::typedDeveloperTool, std::make_unique<Features::Palette::DevToolPaletteSource>(
        Features::Palette::AnswerSourceCollaborators{random, Features::Palette::RowClipboard(pasteboard)}));
    catalogue.add(Shell::PaletteSlot::typedCalculator, std::make_unique<Features::Palette::CalculatorSource>(
        Platform::Backends::current().clipboard().pasteboard()));
    catalogue.add(Shell::PaletteSlot::typedUnitConversion, std::make_unique<Features::Palette::ConversionSource>(
        Platform::Backends::current().clipboard().pasteboard()));
    // Typed as the snippet expander types.
    catalogue.add(Shell::PaletteSlot::typedEmoji, std::make_unique<Features::Palette::EmojiSource>(
        Platform::Backends::current().clipboard().pasteboard(),
        [] { return Platform::Backends::current().permissions().permissionProbe().isAccessibilityTrusted(); },
        features.typeLiteral));
    catalogue.add(Shell::PaletteSlot::typedSystemCommand, std::make_unique<Features::Palette::OpenAddressSource>(openTypedAddress));
    catalogue.add(Shell::PaletteSlot::typedWebSearch, std::make_unique<Features::Palette::WebSearchSource>(
        composition.defaults(), Platform::Backends::current().clipboard().pasteboard(), openTypedAddress));

    // Catalogue families: `all` joins their rows in this order. An answer
    // source above gives no rows, so the two orders never mix:
    //   1 navigation    2 quick         3 audio           4 power
    //   5 network       6 disks         7 developer ports 8 windows
    //   9 clipboard transforms          10 inspector      11 tools
    //  12 launcher, in its own steps:
    //        1 capture            2 menu-bar icons     3 automation
    //        4 user scripts       5 tunnels            6 quit apps
    //        7 apps               8 settings panes     9 controls
    //       10 snippets          11 clipboard history
    //       12 media controls, then the contacts row   13 timers
    //  13 workflows    14 system commands  15 radial    16 hub
    //  17 camera and file-manager helpers  18 devices   19 presets
    //  20 notifications                    21 small additions
    //  22 keyboard light and system sounds 23 input     24 recent captures
    //  25 notch hub    26 water reminder   27 display power
    catalogue.add(Shell::PaletteSlot::navigation, std::make_unique<Features::Palette::NavigationPaletteSource>(
        composition.defaults(), composition.contributions(),
        [&updater = composition.selfUpdater()] { return updater.isReady(); }, navigationTargets(composition, features)));
    Platform::Backends& platform = Platform::Backends::current();
    Platform::RunningApplications& running = platform.applications().runningApplications();
    // 12.6: quit each running app, then every app but the one in front.
    catalogue.add(Shell::PaletteSlot::launcherQuitApps, std::make_unique<Features::Palette::QuitAppsPaletteSource>(
        running, platform.applications().catalogue(), QStringLiteral("tessary")));
    // 12.7: open each installed application.
    catalogue.add(Shell::PaletteSlot::launcherApps, std::make_unique<Features::Palette::AppsPaletteSource>(Features::Palette::AppIndex::shared(), running,
                                                                         platform.desktop().fileManager()));
    // 12.8: open each pane the settings window has.
    UI::SettingsWindowController& settings = composition.settingsWindow();
    catalogue.add(Shell::PaletteSlot::launcherSettingsPanes, std::make_unique<Features::Palette::SettingsPanesPaletteSource>(
        Features::Palette::SettingsPanesPaletteSource::Window{
            [&contributions = composition.contributions()] { return contributions.settingsPanes(); },
            [&settings](const QString& pane) { settings.show(pane); }}));

    // Rows that come after the opening or the typing: browser bookmarks when
    // the index answers, files by keyword ("open", "find", "in", "tag",
    // "tags") or by name.
    catalogue.add(Shell::PaletteSlot::bookmarks, palette.bookmarkSource());
    catalogue.add(Shell::PaletteSlot::fileKeywords, palette.fileKeywordSource());

    // Rows read once the palette is open: the front app's menu commands.
    catalogue.add(Shell::PaletteSlot::menuCommands, palette.menuCommandSource());

    // Verbs of catalogue rows, after their own: shortcuts, then favourites.
    catalogue.add(Shell::PaletteSlot::shortcutVerbs, composition.shortcuts().verbSource());
    catalogue.add(Shell::PaletteSlot::favouriteVerbs, std::make_unique<Features::Palette::FavouriteVerbSource>(
        [&composition]() -> Shell::FavouritesStore& { return composition.favourites(); },
        [&catalogue](const QString& id) {
            const std::optional<Shell::Action> row = catalogue.shownRow(id);
            return row && row->remembers();
        }));

    // The hint row of an empty query.
    catalogue.add(Shell::PaletteSlot::tryTyping, std::make_unique<Features::Palette::TryTypingSource>());

    // What the features brought, each at its slot.
    for (const Shell::Contributions::PaletteRows& contributed : composition.contributions().paletteRows()) {
        if (contributed.source)
            catalogue.add(contributed.slot, *contributed.source);
    }

    // The favourites find palette rows by id in the same catalogue.
    composition.contributions().add(Shell::Contributions::PaletteActions{[&catalogue] {
        QList<Shell::PaletteActionSummary> actions;
        for (const Shell::Action& row : catalogue.all({}))
            actions.append(row.summary());
        return actions;
    }});
}

} // namespace App
