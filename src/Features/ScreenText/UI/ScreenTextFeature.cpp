#include "Features/ScreenText/UI/ScreenTextFeature.h"

#include "Base/Threads/QueuedWork.h"
#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Core/Thumbnails/ThumbnailCache.h"
#include "Features/RecentFiles/RecentFileFolders.h"
#include "Features/ScreenText/CaptureCoordinator.h"
#include "Features/ScreenText/CaptureFiles.h"
#include "Features/ScreenText/CapturePaletteSource.h"
#include "Features/ScreenText/CaptureThumbnails.h"
#include "Features/ScreenText/RecentCapturePaletteSource.h"
#include "Features/ScreenText/RecentCaptures.h"
#include "Features/ScreenText/RecentCapturesQuery.h"
#include "Features/ScreenText/ScreenCapture.h"
#include "Features/ScreenText/ScreenTextReader.h"
#include "Features/ScreenText/ScreenTextService.h"
#include "Features/ScreenText/ScreenTextSettings.h"
#include "Features/ScreenText/ScrollingCapture.h"
#include "Features/ScreenText/ScrollingCaptureRow.h"
#include "Features/ScreenText/UI/AnnotationWindowController.h"
#include "Features/ScreenText/UI/CaptureActionsPanel.h"
#include "Features/ScreenText/UI/PinnedImages.h"
#include "Features/ScreenText/UI/RecentCapturesMenu.h"
#include "Features/ScreenText/UI/ScreenshotsSettingsPane.h"
#include "Features/ScreenText/UI/ScrollingCaptureBar.h"
#include "Features/ScreenText/UI/ScrollingCaptureOutline.h"
#include "Platform/Backends.h"
#include "Platform/Capture/AreaPicker.h"
#include "Platform/Capture/CaptureBackends.h"
#include "Platform/Capture/ScreenGrabber.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/AddressOpener.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Platform/Desktop/Windows/FrontAppSnapshot.h"
#include "Platform/Desktop/Windows/WindowSystem.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"
#include "Shell/Contributions.h"
#include "Shell/Palette/PaletteRowsSource.h"
#include "Shell/Palette/PaletteSlot.h"
#include "Shell/Settings/SettingsPane.h"
#include "UI/FeatureContext.h"
#include "UI/Kit/EditMenu.h"
#include "UI/Kit/FileActions.h"
#include "UI/Kit/WindowActivation.h"
#include "UI/Overlays/HUD.h"
#include "UI/Settings/Permissions/PermissionNote.h"
#include "Shell/Palette/PaletteGroup.h"
#include "UI/Settings/ShortcutRecorders.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtMath>

namespace Features::ScreenText {

namespace {

// Outside text (payloads, errors) shows as it is, never as markup.
int screenTextFeatureAlert(const CaptureCoordinator::Alert& alert)
{
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setText(alert.message);
    box.setInformativeText(alert.informative);
    QList<QAbstractButton*> buttons;
    if (alert.buttons.isEmpty())
        buttons.append(box.addButton(QMessageBox::Ok));
    for (const QString& title : alert.buttons)
        buttons.append(box.addButton(title, buttons.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
    box.activateWindow();
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
}

// The same order the grabber lists the screens in: the primary first.
std::optional<int> screenTextFeatureScreenUnderPointer()
{
    QList<QScreen*> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screens.append(primary);
    for (QScreen* screen : QGuiApplication::screens())
        if (!screens.contains(screen))
            screens.append(screen);
    const QPoint pointer = QCursor::pos();
    for (int index = 0; index < screens.size(); ++index)
        if (screens[index]->geometry().contains(pointer))
            return index;
    return std::nullopt;
}

// The device pixel ratio of the screen holding an area given in the root's
// device pixels.
qreal screenTextFeatureScaleOf(const QRect& area)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const qreal ratio = screen->devicePixelRatio();
        if (QRect(screen->geometry().topLeft() * ratio, screen->geometry().size() * ratio).contains(area.center()))
            return ratio;
    }
    return 1;
}

} // namespace

ScreenTextFeature::ScreenTextFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_platform(platform)
    , m_defaults(defaults)
    , m_reader(std::make_unique<ScreenTextReader>(platform.capture().textRecogniser(), platform.capture().codeScanner()))
    , m_capture(std::make_unique<ScreenCapture>(platform.capture(), *m_reader,
                                                [] { return CaptureFiles::temporaryDirectory(); }))
    , m_service(std::make_unique<ScreenTextService>(*m_capture, platform.permissions().permissionProbe(),
                                                    platform.clipboard().pasteboard()))
    , m_sweepWork(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.capture.sweep")))
{
    CaptureCoordinator::Hooks hooks;
    hooks.alert = &screenTextFeatureAlert;
    hooks.showActions = [this](const QString& path) { showActions(path); };
    hooks.reveal = [&files = platform.desktop().fileManager()](const QString& path) { files.reveal(path); };
    hooks.openLink = [&opener = platform.desktop().addressOpener()](const QUrl& link) {
        opener.open(link.toString(QUrl::FullyEncoded));
    };
    hooks.screenIndexUnderPointer = &screenTextFeatureScreenUnderPointer;
    hooks.screenshotFolder = [] { return RecentFiles::RecentFileFolders::screenshotFolderForSaving(); };
    hooks.pin = [this](const QString& path) { m_pins->pin(path); };
    hooks.beginScrollingCapture = [this] { m_scrolling->begin(); };
    hooks.annotate = [this](const QString& path) { return m_annotations && m_annotations->open(path); };
    hooks.saved = [this](const QString& kept) {
        if (m_sayKept)
            m_sayKept(kept);
    };
    m_coordinator = std::make_unique<CaptureCoordinator>(*m_capture, defaults, platform.permissions().permissionProbe(),
                                                         platform.clipboard().pasteboard(), std::move(hooks));
    PinnedImageWindow::Actions pinActions;
    pinActions.copy = [&coordinator = *m_coordinator](const QString& path) { coordinator.copyFile(path); };
    pinActions.copyText = [&coordinator = *m_coordinator](const QString& path) { coordinator.copyText(path); };
    pinActions.annotate = [this](const QString& path) {
        if (m_annotations)
            m_annotations->open(path);
    };
    // The coordinator shows a failure itself.
    pinActions.save = [&coordinator = *m_coordinator](const QString& path) {
        (void)coordinator.save(path, QStringLiteral("Screenshot"));
    };
    m_pins = std::make_unique<PinnedImages>(platform.desktop().ownWindows(), std::move(pinActions));

    ScrollingCapture::Hooks scrolling;
    scrolling.ensurePermission = [&coordinator = *m_coordinator] { return coordinator.ensurePermission(); };
    scrolling.activeWindow = [&windows = platform.desktop().windowSystem()] { return windows.focusedWindow(); };
    scrolling.activate = [](quint64 window) { UI::WindowActivation::request(quint32(window), 0); };
    scrolling.pickArea = [&picker = platform.capture().areaPicker()]() -> Base::Result<std::optional<QRect>> {
        const Base::Result<std::optional<Platform::PickedArea>> picked = picker.pick(
            Platform::AreaPicker::Start::dragOnly, QStringLiteral("Drag over the part to scroll through. Esc to cancel."));
        if (!picked)
            return Base::failure(picked.error());
        if (!*picked)
            return std::optional<QRect>();
        return std::optional<QRect>((*picked)->area);
    };
    scrolling.scaleOf = &screenTextFeatureScaleOf;
    scrolling.grab = [&grabber = platform.capture().screenGrabber()](const QRect& area) { return grabber.grabArea(area); };
    scrolling.showWindows = [this](const QRect& area) { showScrollingWindows(area); };
    scrolling.hideWindows = [this] { hideScrollingWindows(); };
    scrolling.write = [&capture = *m_capture](const QImage& image) -> std::optional<QString> {
        const CaptureResult written = capture.writeCapture(image, QStringLiteral("scrolling"));
        if (written.kind != CaptureResult::Kind::captured)
            return std::nullopt;
        return written.text;
    };
    scrolling.route = [&coordinator = *m_coordinator](const QString& path) {
        coordinator.route(path, coordinator.storedFollowUp());
    };
    m_scrolling = std::make_unique<ScrollingCapture>(std::move(scrolling));
    m_sweepTimer.setInterval(sweepIntervalMilliseconds);
    m_sweepTimer.setTimerType(Qt::VeryCoarseTimer);
    QObject::connect(&m_sweepTimer, &QTimer::timeout, [this] { sweep(); });
}

ScreenTextFeature::~ScreenTextFeature() = default;

Core::ThumbnailCache& ScreenTextFeature::thumbnails()
{
    if (!m_thumbnails) {
        const QString ffmpeg = m_platform.system().systemCommands().path(Platform::SystemCommand::ffmpeg);
        m_thumbnails = std::make_unique<Core::ThumbnailCache>(
            [ffmpeg](const QString& path, const QDateTime&, QSize pixels) {
                return CaptureThumbnails::make(path, pixels, ffmpeg);
            },
            CaptureThumbnails::limit, Core::ThumbnailCache::Emptying::previewsPastLimit);
    }
    return *m_thumbnails;
}

void ScreenTextFeature::sweep()
{
    m_sweepWork->run([] {
        CaptureFiles::sweep(CaptureFiles::temporaryDirectory(), sweepAgeSeconds, QDateTime::currentDateTime());
    });
}

void ScreenTextFeature::showActions(const QString& path)
{
    if (!m_panel) {
        m_panel = std::make_unique<CaptureActionsPanel>(
            m_platform.desktop().ownWindows(), [this](const QString& capture, CaptureFollowUp followUp) { m_coordinator->route(capture, followUp); },
            [this](QMenu& menu) { fillRecentCaptures(menu); },
            m_coordinator->canPin(), m_coordinator->canAnnotate(), m_windowRoom ? *m_windowRoom : UI::WindowRoom());
    }
    m_panel->showCapture(path);
}

void ScreenTextFeature::showScrollingWindows(const QRect& area)
{
    // The area comes in device pixels of the root; the windows go in points.
    const qreal ratio = std::max(qreal(1), screenTextFeatureScaleOf(area));
    const QRect points(QPoint(qFloor(area.left() / ratio), qFloor(area.top() / ratio)),
                       QPoint(qCeil((area.right() + 1) / ratio) - 1, qCeil((area.bottom() + 1) / ratio) - 1));
    if (!m_outline)
        m_outline = std::make_unique<ScrollingCaptureOutline>();
    m_outline->showAround(points);
    if (!m_bar)
        m_bar = std::make_unique<ScrollingCaptureBar>(m_platform.desktop().ownWindows(), *m_scrolling);
    m_bar->refresh();
    const QScreen* screen = QGuiApplication::screenAt(points.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(points.adjusted(-600, -600, 600, 600));
    m_bar->setGeometry(ScrollingCapture::barFrame(points, m_bar->sizeHint().expandedTo(QSize(ScrollingCaptureBar::barWidth, 0)),
                                                  available));
    m_bar->show();
}

void ScreenTextFeature::hideScrollingWindows()
{
    if (m_outline)
        m_outline->hide();
    if (m_bar)
        m_bar->hide();
}

void ScreenTextFeature::fillRecentCaptures(QMenu& menu)
{
    const auto open = [this](const QString& file) {
        if (m_openFile)
            m_openFile(file);
    };
    const auto showAll = [this] {
        if (m_openPalette)
            m_openPalette();
    };
    RecentCapturesMenu::fill(
        menu, RecentCaptures::current(RecentFiles::RecentFileFolders::screenshotLocation(), m_capture->temporaryDirectory()),
        QDateTime::currentDateTime(), open, showAll);
}

void ScreenTextFeature::install(UI::FeatureContext& context)
{
    m_recorders = &context.shortcutRecorders;
    Shell::Contributions& contributions = context.contributions;
    contributions.add(Shell::Contributions::Settings{QStringLiteral("capture"), ScreenTextSettings::declarations()});
    // A capture shortcut needs Screen Recording: the welcome offers it once one is stored.
    contributions.add(Shell::Contributions::PermissionUse{
        Core::TessaryPermission::screenRecording, [&defaults = context.defaults] {
            for (const QString& key : {ScreenTextSettings::areaShortcut, ScreenTextSettings::windowShortcut,
                                       ScreenTextSettings::screenShortcut, ScreenTextSettings::recordShortcut,
                                       ScreenTextSettings::scrollingShortcut})
                if (defaults.shortcut(key))
                    return true;
            return false;
        }});
    CaptureCoordinator& coordinator = *m_coordinator;
    const auto registerShortcuts = [&coordinator, &core = context.core] {
        coordinator.registerShortcuts(core.shortcutRegistry());
    };
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerCaptureShortcuts, registerShortcuts});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::sweepTemporaryCaptures, [this] {
                                                       sweep();
                                                       m_sweepTimer.start();
                                                   }});
    for (const ScreenshotsSettingsPane::ShortcutRow& row : ScreenshotsSettingsPane::shortcutRows())
        contributions.add(Shell::Contributions::ShortcutOwner{row.owner, registerShortcuts});
    contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::screenshots,
        .rawValue = QStringLiteral("Screenshots"),
        .symbol = QStringLiteral("camera.viewfinder"),
        .tint = Core::Tint::purple,
        .group = Shell::SettingsPaneGroup::tools,
        .position = 5,
        .make = [this, &contributions, &core = context.core,
                 opening = UI::PermissionNote::opening(context.settingsWindow)]() -> QWidget* {
            return new ScreenshotsSettingsPane({
                .defaults = m_defaults,
                .permissions = m_platform.permissions().permissionProbe(),
                .recorder = UI::keyedRecorder(m_recorders->maker(), m_defaults, contributions, core.shortcutRegistry()),
                .openPermissions = opening,
            });
        },
        .synonyms = {QStringLiteral("screenshot"), QStringLiteral("capture"), QStringLiteral("record"),
                     QStringLiteral("pin"), QStringLiteral("annotate"), QStringLiteral("screen recording"),
                     QStringLiteral("shortcut"), QStringLiteral("scrolling screenshot"), QStringLiteral("scrolling"),
                     QStringLiteral("long screenshot")},
        .labels = ScreenshotsSettingsPane::labels(),
    });

    AnnotationWindowController::Hooks annotation;
    annotation.window.copy = [&coordinator](const QString& path) { return coordinator.copyFile(path); };
    annotation.window.pin = [&pins = *m_pins](const QString& path) { pins.pin(path); };
    annotation.window.save = [&coordinator](const QString& path) {
        return coordinator.save(path, QStringLiteral("Screenshot"));
    };
    annotation.window.reveal = [&files = m_platform.desktop().fileManager()](const QString& path) { files.reveal(path); };
    annotation.exporter = [&capture = *m_capture](const QImage& image) -> std::optional<QString> {
        const CaptureResult written = capture.writeCapture(image, QStringLiteral("annotated"));
        if (written.kind != CaptureResult::Kind::captured)
            return std::nullopt;
        return written.text;
    };
    annotation.menus = [openSettings = context.openSettings](AnnotationWindow& window) {
        UI::EditMenu::install(window, {[openSettings] {
                                           if (openSettings)
                                               openSettings(std::nullopt);
                                       },
                                       [] { QCoreApplication::quit(); }, nullptr});
    };
    m_windowRoom = &context.windowRoom;
    annotation.room = context.windowRoom;
    m_annotations = std::make_unique<AnnotationWindowController>(std::move(annotation));

    // Copying the screen's text answers on screen: what went on the
    // clipboard, or why nothing did.
    QObject::connect(m_service.get(), &ScreenTextService::said, m_service.get(),
                     [&hud = context.hud](const QString& sentence, bool failed) {
                         hud.show(sentence,
                                  failed ? QStringLiteral("exclamationmark.triangle") : QStringLiteral("text.viewfinder"),
                                  failed ? UI::HUD::errorTint : UI::HUD::primaryTint());
                     });
    m_openFile = [&hud = context.hud](const QString& file) { UI::FileActions::open(file, hud); };
    // A save from the card or a pinned picture says where the file went.
    m_sayKept = [&hud = context.hud](const QString& kept) {
        hud.show(CaptureFiles::keptSentence(kept, QDir::homePath()), QStringLiteral("square.and.arrow.down"),
                 UI::HUD::primaryTint());
    };
    // The palette on the recent captures: the phrase typed only when its
    // window did show.
    m_openPalette = [&contributions] {
        const auto& opener = contributions.paletteOpener();
        if (!opener.open)
            return;
        opener.open(std::nullopt);
        if (opener.type)
            opener.type(RecentCapturesQuery::typed);
    };
    Platform::Pasteboard& pasteboard = m_platform.clipboard().pasteboard();
    CapturePaletteSource::Hooks captureRows;
    captureRows.canRecordScreen = [&probe = m_platform.permissions().permissionProbe()] { return probe.canRecordScreen(); };
    captureRows.storedFollowUp = [&coordinator] { return coordinator.storedFollowUp(); };
    captureRows.capture = [&coordinator](CaptureMode mode, std::optional<CaptureFollowUp> then) {
        coordinator.capture(mode, then);
    };
    captureRows.record = [&coordinator] { coordinator.record(); };
    captureRows.clipboardOffersImage = [&pasteboard] { return ScreenCapture::offersImage(pasteboard.offer()); };
    m_clipboardImageWork = std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.capture.clipboard-image"));
    captureRows.routeClipboardImage = [this, &pasteboard, &coordinator](CaptureFollowUp then) {
        m_clipboardImageWork->runLatest([&capture = *m_capture, &pasteboard] { return capture.imageOnPasteboard(pasteboard); },
                                        [&coordinator, then](const std::optional<QString>& image) {
                                            if (image)
                                                coordinator.route(*image, then);
                                        });
    };
    captureRows.pinCount = [this] { return int(m_pins->pins().size()); };
    captureRows.closeAllPins = [this] { m_pins->closeAll(); };
    m_captureRows = std::make_unique<CapturePaletteSource>(std::move(captureRows));
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::launcherCapture, m_captureRows.get()});

    RecentCapturePaletteSource::Hooks recent;
    recent.captures = [this] {
        return RecentCaptures::current(RecentFiles::RecentFileFolders::screenshotLocation(), m_capture->temporaryDirectory());
    };
    recent.pinnedPaths = [this] { return m_pins->pinnedPaths(); };
    recent.open = [this](const QString& file) {
        if (m_openFile)
            m_openFile(file);
    };
    recent.reveal = [&files = m_platform.desktop().fileManager()](const QString& path) { files.reveal(path); };
    // The Ctrl+K verbs of a capture are every feature's verbs for files.
    recent.fileVerbs = [&contributions](const QString& path) { return contributions.fileVerbs({path}); };
    m_recentCapturesRow = std::make_unique<RecentCapturePaletteSource>(RecentCapturePaletteSource::Place::familyRow,
                                                                       recent, &thumbnails());
    m_recentCaptureRows = std::make_unique<RecentCapturePaletteSource>(RecentCapturePaletteSource::Place::typedRows,
                                                                       recent, &thumbnails());
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::recentCaptures, m_recentCapturesRow.get()});
    contributions.add(
        Shell::Contributions::PaletteRows{Shell::PaletteSlot::typedRecentCaptures, m_recentCaptureRows.get()});

    Platform::PermissionProbe& permissions = m_platform.permissions().permissionProbe();
    const auto needsX11 = [&permissions]() -> std::optional<QString> {
        if (permissions.canRecordScreen())
            return std::nullopt;
        return QStringLiteral("Needs an X11 session");
    };
    contributions.add(Shell::Contributions::HubPlace{
        QStringLiteral("tool.captureArea"), [&coordinator] { coordinator.capture(CaptureMode::area); }, needsX11});
    contributions.add(Shell::Contributions::HubPlace{
        QStringLiteral("tool.captureWindow"), [&coordinator] { coordinator.capture(CaptureMode::window); }, needsX11});
    contributions.add(Shell::Contributions::HubPlace{
        QStringLiteral("tool.captureScreen"), [&coordinator] { coordinator.capture(CaptureMode::screen); }, needsX11});
    contributions.add(Shell::Contributions::HubPlace{QStringLiteral("tool.record"),
                                                     [&coordinator] { coordinator.record(); }, needsX11});
    contributions.add(Shell::Contributions::HubPlace{
        QStringLiteral("tool.screenText"), [&service = *m_service] { service.copyTextFromScreen(); }, needsX11});
    m_toolRow = std::make_unique<Shell::PaletteRowsSource>([&service = *m_service, needsX11] {
        return Shell::PaletteSource::Rows{Shell::ActionFields{
            .id = QStringLiteral("tools.screenText"),
            .title = QStringLiteral("Copy text from the screen"),
            .symbol = QStringLiteral("text.viewfinder"),
            .group = QString::fromLatin1(Shell::PaletteGroup::tools),
            .run = [&service] { service.copyTextFromScreen(); },
            .keywords = {QStringLiteral("ocr"), QStringLiteral("recognise"), QStringLiteral("read"),
                         QStringLiteral("capture"), QStringLiteral("screenshot")},
            .requirement = needsX11(),
        }};
    });
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::tools, m_toolRow.get()});
    contributions.add(Shell::Contributions::HubPlace{
        QStringLiteral("tool.captureScrolling"), [this] { m_scrolling->begin(); }, needsX11});
    contributions.add(Shell::Contributions::HubPlace{QStringLiteral("tool.recentCaptures"), [this] {
                                                         if (m_openPalette)
                                                             m_openPalette();
                                                     }});
    m_scrollingRow = std::make_unique<Shell::PaletteRowsSource>([&scrolling = *m_scrolling] { return Shell::PaletteSource::Rows{ScrollingCaptureRow::row([&scrolling] { scrolling.begin(); })}; });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::smallAdditions, m_scrollingRow.get()});
}

} // namespace Features::ScreenText
