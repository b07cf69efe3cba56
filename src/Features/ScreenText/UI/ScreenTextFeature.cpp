#include "Features/ScreenText/UI/ScreenTextFeature.h"

#include "Base/Threads/QueuedWork.h"
#include "Core/Services/CoreServices.h"
#include "Features/RecentFiles/RecentFileFolders.h"
#include "Features/RecentFiles/ThumbnailCache.h"
#include "Features/ScreenText/CaptureCoordinator.h"
#include "Features/ScreenText/CaptureFiles.h"
#include "Features/ScreenText/CaptureThumbnails.h"
#include "Features/ScreenText/RecentCaptures.h"
#include "Features/ScreenText/ScreenCapture.h"
#include "Features/ScreenText/ScreenTextReader.h"
#include "Features/ScreenText/ScreenTextService.h"
#include "Features/ScreenText/ScreenTextSettings.h"
#include "Features/ScreenText/UI/CaptureActionsPanel.h"
#include "Features/ScreenText/UI/RecentCapturesMenu.h"
#include "Platform/Backends.h"
#include "Platform/Capture/CaptureBackends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Desktop/AddressOpener.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/FrontAppSnapshot.h"
#include "Platform/Desktop/FileManager.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"
#include "Shell/Contributions.h"
#include "UI/FeatureContext.h"
#include "UI/Kit/FileActions.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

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

} // namespace

ScreenTextFeature::ScreenTextFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_platform(platform)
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
    hooks.screenshotFolder = [] { return RecentFiles::RecentFileFolders::screenshotLocation(); };
    m_coordinator = std::make_unique<CaptureCoordinator>(*m_capture, defaults, platform.permissions().permissionProbe(),
                                                         platform.clipboard().pasteboard(), std::move(hooks));
    m_sweepTimer.setInterval(sweepIntervalMilliseconds);
    m_sweepTimer.setTimerType(Qt::VeryCoarseTimer);
    QObject::connect(&m_sweepTimer, &QTimer::timeout, [this] { sweep(); });
}

ScreenTextFeature::~ScreenTextFeature() = default;

RecentFiles::ThumbnailCache& ScreenTextFeature::thumbnails()
{
    if (!m_thumbnails) {
        const QString ffmpeg = m_platform.system().systemCommands().path(Platform::SystemCommand::ffmpeg);
        m_thumbnails = std::make_unique<RecentFiles::ThumbnailCache>(
            [ffmpeg](const QString& path, const QDateTime&, QSize pixels) {
                return CaptureThumbnails::make(path, pixels, ffmpeg);
            },
            std::nullopt, CaptureThumbnails::limit);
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
            [this](const QString& capture, CaptureFollowUp followUp) { m_coordinator->route(capture, followUp); },
            [this](QMenu& menu) { fillRecentCaptures(menu); },
            m_coordinator->canPin(), m_coordinator->canAnnotate());
    }
    m_panel->showCapture(path);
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

void ScreenTextFeature::showRecentCapturesMenu()
{
    auto* menu = new QMenu;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    fillRecentCaptures(*menu);
    menu->popup(QCursor::pos());
}

void ScreenTextFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    contributions.add(Shell::Contributions::Settings{QStringLiteral("capture"), ScreenTextSettings::declarations()});
    CaptureCoordinator& coordinator = *m_coordinator;
    const auto registerShortcuts = [&coordinator, &core = context.core] {
        coordinator.registerShortcuts(core.shortcutRegistry());
    };
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerCaptureShortcuts, registerShortcuts});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::sweepTemporaryCaptures, [this] {
                                                       sweep();
                                                       m_sweepTimer.start();
                                                   }});
    for (const char* owner : {"captureAreaShortcut", "captureWindowShortcut", "captureScreenShortcut",
                              "captureRecordShortcut", "captureScrollingShortcut"})
        contributions.add(Shell::Contributions::ShortcutOwner{QString::fromLatin1(owner), registerShortcuts});

    m_openFile = [&hud = context.hud](const QString& file) { UI::FileActions::open(file, hud); };
    m_openPalette = [&contributions] {
        if (const auto& opener = contributions.paletteOpener(); opener.open)
            opener.open(std::nullopt);
    };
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
    contributions.add(Shell::Contributions::HubPlace{QStringLiteral("tool.recentCaptures"),
                                                     [this] { showRecentCapturesMenu(); }});
}

} // namespace Features::ScreenText
