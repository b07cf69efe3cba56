#include "Features/RecentFiles/UI/RecentFilesFeature.h"

#include "Core/Permissions/PrivacyPane.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Thumbnails/ThumbnailCache.h"
#include "Core/Thumbnails/DesktopThumbnails.h"
#include "Features/RecentFiles/DownloadsMonitor.h"
#include "Features/RecentFiles/FileIconCache.h"
#include "Features/RecentFiles/FileManagerPaletteRows.h"
#include "Features/RecentFiles/RecentFilesHomeTile.h"
#include "Features/RecentFiles/RecentFilesService.h"
#include "Features/RecentFiles/RecentFilesSettings.h"
#include "Features/RecentFiles/ScreenCaptureMarker.h"
#include "Features/RecentFiles/UI/RecentFilesSection.h"
#include "Features/RecentFiles/UI/RecentFilesSettingsSection.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Platform/Storage/StorageBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Files/FileManagerHelpers.h"
#include "Shell/Palette/PaletteRowsSource.h"
#include "Shell/Palette/PaletteSlot.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Shell/Settings/SettingsPane.h"
#include "UI/FeatureContext.h"
#include "UI/Kit/FileActions.h"
#include "UI/Kit/FilePicker.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/PermissionOffer.h"
#include "UI/Overlays/RenameFieldPanel.h"
#include "UI/Overlays/RenameFieldView.h"
#include "UI/Overlays/ShareSheet.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"
#include "UI/Settings/SettingsGroup.h"

namespace Features::RecentFiles {

RecentFilesFeature::RecentFilesFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_platform(platform)
    , m_defaults(defaults)
    , m_marker(std::make_unique<ScreenCaptureMarker>())
    , m_service(std::make_unique<RecentFilesService>(defaults.rules(), platform.storage().fileOpeners(), *m_marker,
                                                     RecentFilesService::Dependencies{}))
{
}

RecentFilesFeature::~RecentFilesFeature() = default;

Core::ThumbnailCache& RecentFilesFeature::thumbnails()
{
    if (!m_thumbnails)
        m_thumbnails = std::make_unique<Core::ThumbnailCache>(
            [&thumbnailer = m_platform.desktop().thumbnailer()](const QString& path, const QDateTime& modifiedAt, QSize pixels) {
                return Core::DesktopThumbnails::thumbnail(path, modifiedAt, pixels, &thumbnailer);
            },
            Core::DesktopThumbnails::cacheLimit);
    return *m_thumbnails;
}

FileIconCache& RecentFilesFeature::icons()
{
    if (!m_icons)
        m_icons = std::make_unique<FileIconCache>();
    return *m_icons;
}

DownloadsMonitor& RecentFilesFeature::downloads()
{
    if (!m_downloads)
        m_downloads = std::make_unique<DownloadsMonitor>(
            [&settings = m_defaults.rules()] { return DownloadsMonitor::defaultFolders(settings); });
    return *m_downloads;
}

UI::ShareSheet& RecentFilesFeature::shareSheet(UI::HUD& hud)
{
    if (!m_shareSheet)
        m_shareSheet = std::make_unique<UI::ShareSheet>(m_platform.desktop().fileSharing(), hud);
    return *m_shareSheet;
}

RecentFilesSection::Ways RecentFilesFeature::sectionWays(UI::FeatureContext& context)
{
    Core::SettingsRules& rules = m_defaults.rules();
    const auto reveal = [&files = m_platform.desktop().fileManager()](const QString& path) { files.reveal(path); };
    return RecentFilesSection::Ways{
        .open = [&hud = context.hud](const QString& path) { UI::FileActions::open(path, hud); },
        .reveal = reveal,
        .share = [this, &hud = context.hud](const QString& path) { shareSheet(hud).show({path}); },
        .copyText =
            [&pasteboard = m_platform.clipboard().pasteboard()](const QString& text) {
                pasteboard.clear();
                pasteboard.writeText(text);
            },
        .downloads =
            DownloadsInProgressCard::Ways{
                .reveal = reveal,
                .chooseFolder =
                    [&picker = context.filePicker] {
                        UI::FilePickerRequest request;
                        request.message = QStringLiteral("Choose a folder your browser saves downloads into");
                        request.acceptLabel = QStringLiteral("Watch");
                        return picker.chooseFolder(nullptr, request);
                    },
                .extraFolder = [&rules]() -> std::optional<QString> {
                    const QString folder = rules.read(RecentFilesSettings::extraDownloadsFolder);
                    return folder.isEmpty() ? std::nullopt : std::optional(folder);
                },
                .setExtraFolder =
                    [&rules](const std::optional<QString>& folder) {
                        if (folder)
                            rules.write(RecentFilesSettings::extraDownloadsFolder, *folder);
                        else
                            rules.remove(RecentFilesSettings::extraDownloadsFolder);
                    },
            },
    };
}

void RecentFilesFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    RecentFilesService& service = *m_service;
    contributions.add(Shell::Contributions::Settings{QStringLiteral("recentFiles"), RecentFilesSettings::declarations()});
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::recentFiles,
        Shell::FeatureLauncher::Control{
            [&service] { return service.isRunning(); },
            [&service] { service.start(); },
            [&service] { service.stop(); },
            {},
        },
    });
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopMonitors, [&service] { service.stop(); }});
    // A stopped service scans at its next start anyway.
    contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::disks,
        .position = 20,
        .labels = RecentFilesSettingsSection::labels(),
        .make = [&service, &rules = context.defaults.rules()]() -> QWidget* {
            return RecentFilesSettingsSection::make(rules, [&service] {
                if (service.isRunning())
                    service.refresh();
            });
        },
    });
    contributions.add(Shell::Contributions::PanelSection{
        .section = Core::PanelSection::files,
        .title = QStringLiteral("Recent Files"),
        .symbol = QStringLiteral("tray.full"),
        .summary = QStringLiteral("Screenshots and downloads, ready to drag out"),
        .missingTile = QStringLiteral("Nothing new"),
        .make = [this, &context] { return new RecentFilesSection(*m_service, thumbnails(), icons(), downloads(), sectionWays(context)); },
        .tile = [&service] { return RecentFilesHomeTile::state(service.files()); },
        .watchTile = [&service](QObject* context, std::function<void()> changed) {
            QObject::connect(&service, &RecentFilesService::filesChanged, context, changed);
        },
    });
    addPaletteRows(context);
}

} // namespace Features::RecentFiles

namespace Features::RecentFiles {

void RecentFilesFeature::addPaletteRows(UI::FeatureContext& context)
{
    m_renameField = std::make_unique<UI::RenameFieldPanel>(m_platform.desktop().ownWindows());
    m_fileManagerHelpers = std::make_unique<Shell::FileManagerHelpers>(
        m_platform.desktop().fileManager(), m_platform.clipboard().pasteboard(),
        Shell::FileManagerHelpers::Presenter{
            .message = [&hud = context.hud](const QString& text, const QString& symbol, bool isError) {
                hud.show(text, symbol, isError ? UI::HUD::errorTint : UI::HUD::primaryTint());
            },
            .offerAutomationPermission = [&offer = context.permissionOffer](const QString& sentence) {
                offer.show(sentence, Core::PrivacyPane::automation);
            },
            .renameField = [field = m_renameField.get()](const QString& path,
                                                         std::function<void(const QString&)> renamed) {
                field->show(path, std::move(renamed));
            },
        });
    Shell::FileManagerHelpers& helpers = *m_fileManagerHelpers;
    RecentFilesService& service = *m_service;
    UI::MainPanel& panel = context.panel;
    m_paletteRows = std::make_unique<Shell::PaletteRowsSource>([&helpers, &service, &panel] {
        return FileManagerPaletteRows::rows(
            helpers.clipboardHasImage(),
            {
                .showDownloads = [&service, &panel] {
                    service.setFilter({RecentFileAge::any, {RecentFileKind::download}});
                    panel.model().select(Core::PanelSection::files);
                    panel.controller().show(panel.controller().currentAnchor(), true);
                },
                .renameSelection = [&helpers] { helpers.renameSelection(); },
                .pasteImage = [&helpers] { helpers.pasteImageIntoFileManager(); },
            },
            helpers.fileManagerTells());
    });
    context.contributions.add(
        Shell::Contributions::PaletteRows{Shell::PaletteSlot::cameraAndFileManager, m_paletteRows.get()});
}

} // namespace Features::RecentFiles
