#include "Features/Shelf/UI/ShelfFeature.h"

#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/Shelf/ShelfModel.h"
#include "Features/Shelf/ShelfService.h"
#include "Features/Shelf/ShelfSettings.h"
#include "Features/Shelf/UI/ShelfAccessService.h"
#include "Features/Shelf/UI/ShelfPanelController.h"
#include "Features/Shelf/UI/ShelfSettingsSection.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Desktop/AddressOpener.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/Control.h"
#include "Shell/Controls/ControlSwitches.h"
#include "Shell/Files/FilePreview.h"
#include "Shell/Lifecycle/LaunchStep.h"
#include "Shell/Lifecycle/TeardownStep.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Services/ShelfAccess.h"
#include "Shell/Settings/SettingsPane.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "UI/FeatureContext.h"
#include "UI/Kit/FileActions.h"
#include "UI/Overlays/ShareSheet.h"
#include "UI/Settings/SettingsGroup.h"
#include "Shell/Palette/PaletteActionIDs.h"
#include "Shell/Palette/PaletteGroup.h"
#include "Shell/Palette/PaletteRowsSource.h"
#include "UI/Settings/ShortcutRecorders.h"

#include <QMenu>

namespace Features::Shelf {

ShelfFeature::ShelfFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_platform(platform)
    , m_defaults(defaults)
    , m_service(std::make_unique<ShelfService>(ShelfService::defaultDirectory(), defaults.rules()))
    , m_panel(std::make_unique<ShelfPanelController>(*m_service, defaults, platform.clipboard().pasteboard(),
                                                     platform.desktop().ownWindows()))
    , m_access(std::make_unique<ShelfAccessService>(*m_service, *m_panel))
{
}

ShelfFeature::~ShelfFeature()
{
    m_access.reset();
    m_panel.reset();
}

void ShelfFeature::install(UI::FeatureContext& context)
{
    m_recorders = &context.shortcutRecorders;
    Shell::Contributions& contributions = context.contributions;
    ShelfPanelController& panel = *m_panel;
    context.services.provide<Shell::ShelfAccess>(*m_access);
    Platform::DesktopBackends& desktop = m_platform.desktop();
    m_preview = std::make_unique<Shell::FilePreview>(desktop.filePreviewer());
    m_shareSheet = std::make_unique<UI::ShareSheet>(desktop.fileSharing(), context.hud);
    panel.model().setActions({
        .openLink = [&opener = desktop.addressOpener()](const QUrl& address) {
            // Only web addresses: the item's text decided that already.
            if (address.scheme() == u"http" || address.scheme() == u"https")
                opener.open(address.toString(QUrl::FullyEncoded));
        },
        .openFile = [&hud = context.hud](const QString& path) { UI::FileActions::open(path, hud); },
        .preview = [&preview = *m_preview](const QString& path) { preview.show(path); },
        .share = [&sheet = *m_shareSheet](const QStringList& paths) { sheet.show(paths); },
        .reveal = [&manager = desktop.fileManager()](const QString& path) { manager.reveal(path); },
    });

    contributions.add(Shell::Contributions::Settings{QStringLiteral("shelf"), ShelfSettings::declarations()});
    m_toolRow = std::make_unique<Shell::PaletteRowsSource>([&panel] {
        return Shell::PaletteSource::Rows{Shell::ActionFields{
            .id = QString::fromLatin1(Shell::PaletteActionIDs::shelfOpen),
            .title = QStringLiteral("Show the Shelf"),
            .symbol = QStringLiteral("tray"),
            .group = QString::fromLatin1(Shell::PaletteGroup::tools),
            .run = [&panel] { panel.show(); },
            .keywords = {QStringLiteral("drag"), QStringLiteral("files"), QStringLiteral("park"), QStringLiteral("drop")},
            .supersedes = {Shell::Control::paletteRowID(QStringLiteral("shelf"))},
        }};
    });
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::tools, m_toolRow.get()});
    // Files in the palette and the other rows of files go onto the shelf, which shows.
    contributions.add(Shell::Contributions::FileVerbs{
        Shell::FileVerbSlot::shelf, [&service = *m_service, &panel](const QStringList& paths) {
            return QList<Shell::ActionAlternate>{{QStringLiteral("Add to Shelf"), QStringLiteral("tray.and.arrow.down"),
                                                  [&service, &panel, paths] {
                                                      QList<QUrl> urls;
                                                      for (const QString& path : paths)
                                                          urls.append(QUrl::fromLocalFile(path));
                                                      service.add(urls);
                                                      panel.show();
                                                  }}};
        }});
    const auto registerShortcut = [&panel, &core = context.core] { panel.registerShortcut(core.shortcutRegistry()); };
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerWindowShelfAndCleaningShortcuts,
                                                   registerShortcut});
    contributions.add(Shell::Contributions::ShortcutOwner{QStringLiteral("shelfShortcut"), registerShortcut});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::flushShelf,
                                                     [&service = *m_service] { service.flush(); }});
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::openShelf,
        [&panel](const QVariant&) { panel.show(); },
        [&panel, &defaults = m_defaults](Shell::StatusMenuState& state) {
            Shell::StatusMenuState::ShortcutItem item;
            if (panel.isShortcutRegistered())
                item.registeredShortcut = defaults.shortcut(ShelfSettings::shortcut);
            state.shelf = item;
        },
    });
    contributions.add(Shell::Contributions::HubPlace{QStringLiteral("tool.shelf"), [&panel] { panel.show(); }});
    contributions.add(Shell::Contributions::Control{
        QStringLiteral("files"), 0,
        [&defaults = m_defaults, &contributions, &registry = context.core.shortcutRegistry(), &panel] {
            Shell::Control control = Shell::ControlSwitches::shortcut(
                {QStringLiteral("shelf"), QStringLiteral("Shelf"),
                 QStringLiteral("A floating spot to put files down mid-drag, then drag them out wherever you need them."),
                 QStringLiteral("tray.and.arrow.down")},
                {defaults, contributions, registry, ShelfSettings::shortcut, QStringLiteral("shelfShortcut"),
                 Shell::SettingsPane::shelf});
            control.open = [&panel] { panel.show(); };
            return QList<Shell::Control>{control};
        }});

    // The pane's first section; the scratchpad adds its own below it.
    contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::shelf,
        .rawValue = QStringLiteral("Shelf and Scratchpad"),
        .symbol = QStringLiteral("tray.full"),
        .tint = Core::Tint::green,
        .group = Shell::SettingsPaneGroup::tools,
        .position = 6,
        .make = [this, &contributions, &registry = context.core.shortcutRegistry(), &panel]() -> QWidget* {
            return ShelfSettingsSection::make(UI::keyedRecorder(m_recorders->maker(), m_defaults, contributions, registry),
                                              [&panel] { panel.show(); });
        },
        .synonyms = {QStringLiteral("scratchpad"), QStringLiteral("notes"), QStringLiteral("markdown"),
                     QStringLiteral("shelf"), QStringLiteral("drag"), QStringLiteral("drop"),
                     QStringLiteral("park files"), QStringLiteral("shortcut")},
        .labels = ShelfSettingsSection::labels(),
    });
}

} // namespace Features::Shelf
