#include "Features/Palette/UI/PaletteServices.h"

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/PaletteShortcutRegistrar.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Core/Shortcuts/SystemShortcuts.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/PaletteIconCache.h"
#include "Features/Palette/Engine/PathListing.h"
#include "Features/Palette/Engine/PathSource.h"
#include "Features/Palette/Engine/SelectionReader.h"
#include "Features/Palette/UI/PaletteWindow.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/FileManager.h"
#include "Shell/Files/QuickLookPreview.h"
#include "UI/Overlays/LargeTypeController.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace Features::Palette {

PaletteServices::PaletteServices(Core::Defaults& defaults, FavouriteIDs favouriteIDs)
    : m_history(std::make_unique<ActionHistoryStore>(defaults))
    , m_paths(std::make_unique<PathListing>(QDir::homePath()))
    , m_pathSource(std::make_unique<PathSource>(
          *m_paths, [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }))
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
}

PaletteServices::~PaletteServices() = default;

} // namespace Features::Palette
