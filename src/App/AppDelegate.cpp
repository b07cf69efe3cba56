#include "App/AppDelegate.h"

#include "App/TerminationSignal.h"
#include "Base/Log/Log.h"
#include "Core/Settings/Defaults.h"
#include "Platform/Desktop/StatusItem.h"
#include "UI/Panel/MainPanelController.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Platform/Settings/UserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Lifecycle/LaunchGreeting.h"
#include "Shell/Panel/PanelSectionSettlement.h"
#include "Shell/ServiceDemand/FeatureLauncher.h"
#include "Shell/Updates/SelfUpdater.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Settings/SettingsWindowController.h"
#include "UI/StatusMenu/MenuBarController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace App {

AppDelegate::AppDelegate(Environment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
{
    buildLaunchSequence();
    buildTeardownSequence();
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::buildLaunchSequence()
{
    Environment& env = m_environment;
    m_launch.add(Shell::LaunchStep::createStatusItem, [this] { createStatusItem(); });
    m_launch.add(Shell::LaunchStep::installTerminationSignal, [this] { installTerminationSignalHandler(); });
    m_launch.add(Shell::LaunchStep::logAccessibilityTrust, [&env] {
        Base::Log::app().notice("Accessibility trusted: {}", Base::pub(env.permissionProbe.isAccessibilityTrusted()));
    });
    m_launch.add(Shell::LaunchStep::deleteLegacyWaterLog, [&env] { QFile::remove(env.supportFolder + QStringLiteral("/water-log.json")); });
    m_launch.add(Shell::LaunchStep::settlePanelSections, [&env] {
        Shell::PanelSectionSettlement::settleInitialChoice(env.defaults, env.contributions, env.now());
    });
    m_launch.add(Shell::LaunchStep::reconcileServices, [&env] { env.launcher.reconcile(); });
    m_launch.add(Shell::LaunchStep::followMainWindowPages, [&env] {
        env.mainWindow.onConsumersChanged = [&launcher = env.launcher] { launcher.reconcile(); };
    });
    m_launch.add(Shell::LaunchStep::recordFirstLaunchDate, [this, &env] {
        m_firstLaunchFound = env.defaults.firstLaunchDate();
        env.defaults.recordFirstLaunchDate(env.now());
    });
    if (env.selfUpdater)
        m_launch.add(Shell::LaunchStep::startSelfUpdate, [&env] { env.selfUpdater->start(); });
    m_launch.add(Shell::LaunchStep::scheduleHalfSecondStep, [this, &env] {
        QTimer::singleShot(env.halfSecond, this, &AppDelegate::runHalfSecondStep);
    });
    // The features' steps take their places among the shell's.
    for (const Shell::Contributions::Launch& contributed : env.contributions.launchSteps())
        m_launch.add(contributed.step, contributed.run);
}

void AppDelegate::buildTeardownSequence()
{
    m_teardown.add(Shell::TeardownStep::flushSettings, [this] { flushAll(); });
    for (const Shell::Contributions::Teardown& contributed : m_environment.contributions.teardownSteps())
        m_teardown.add(contributed.step, contributed.run);
}

void AppDelegate::flushAll()
{
    for (const Shell::Contributions::Flush& flush : m_environment.contributions.flushes()) {
        if (flush.run)
            flush.run();
    }
    m_environment.defaults.store().flush();
}

void AppDelegate::applicationDidFinishLaunching()
{
    if (m_launched)
        return;
    m_launched = true;
    QElapsedTimer elapsed;
    elapsed.start();
    Base::Log::app().notice("Launching Tessary {}", Base::pub(QCoreApplication::applicationVersion()));
    m_launch.run();
    Platform::StatusItem& item = m_environment.statusItem;
    if (item.isAvailabilityKnown()) {
        showMainWindowWithoutTray();
    } else {
        // Asked of the tray host without waiting: decided once it answers,
        // or once it has been silent too long.
        auto* decided = new QObject(this);
        connect(&item, &Platform::StatusItem::availabilityChanged, decided, [this, decided] {
            if (!m_environment.statusItem.isAvailabilityKnown())
                return;
            decided->deleteLater();
            if (!m_tornDown)
                showMainWindowWithoutTray();
        });
    }
    Base::Log::app().notice("Launch finished in {} ms", Base::pub(elapsed.elapsed()));
}

void AppDelegate::showMainWindowWithoutTray()
{
    // Without a tray (GNOME without an indicator extension) nothing else would
    // show; the icon follows once a tray appears.
    if (m_environment.statusItem.isAvailable())
        return;
    Base::Log::app().notice("No system tray at launch; showing the main window");
    m_environment.mainWindow.show();
}

void AppDelegate::applicationWillTerminate()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    Base::Log::app().notice("Teardown started");
    m_teardown.run();
    m_menuBar.reset();
    Base::Log::app().notice("Teardown finished");
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    if (!hasVisibleWindows)
        m_environment.mainWindow.show();
    return true;
}

void AppDelegate::reopen()
{
    Base::Log::app().notice("A later start asked this one to come forward");
    const auto visible = [](const QWidget* window) { return window && window->isVisible(); };
    applicationShouldHandleReopen(visible(m_environment.mainWindow.window()) || visible(m_environment.settingsWindow.window()));
}

void AppDelegate::terminate()
{
    QCoreApplication::quit();
}

void AppDelegate::createStatusItem()
{
    Environment& env = m_environment;
    UI::MenuBarController::Hooks hooks;
    hooks.clickAction = [&env] { return env.defaults.statusItemClickAction(); };
    hooks.menuState = [&env] {
        Shell::StatusMenuState state;
        for (const Shell::Contributions::StatusItemReadouts& readouts : env.contributions.statusItemReadouts()) {
            if (!readouts.lines)
                continue;
            for (const auto& [title, value] : readouts.lines())
                state.readoutLines.append({title, value});
        }
        state.settingsAvailable = true;
        state.updatesReady = env.selfUpdater && env.selfUpdater->isReady();
        return state;
    };
    const auto show = [&env](std::optional<Shell::MainDestination> page) { return [&env, page](const QVariant&) { env.mainWindow.show(page); }; };
    hooks.actions.insert(Shell::StatusMenuAction::openMainWindow, show(std::nullopt));
    hooks.actions.insert(Shell::StatusMenuAction::openHealthCheck, show(Shell::MainDestination::health));
    hooks.actions.insert(Shell::StatusMenuAction::openSpeedTest, show(Shell::MainDestination::speedTest));
    hooks.actions.insert(Shell::StatusMenuAction::openSettings, [&env](const QVariant&) { env.settingsWindow.show(); });
    if (env.selfUpdater) {
        hooks.actions.insert(Shell::StatusMenuAction::checkForUpdates,
                             [&env](const QVariant&) { env.selfUpdater->checkForUpdates(); });
    }
    hooks.actions.insert(Shell::StatusMenuAction::quit, [this](const QVariant&) { terminate(); });
    if (UI::MainPanelController* panel = env.panel) {
        hooks.togglePanel = [panel](const QRect& anchor) { panel->toggle(anchor); };
        hooks.actions.insert(Shell::StatusMenuAction::openPanel,
                             [panel](const QVariant&) { panel->show(panel->currentAnchor(), false); });
    }
    m_menuBar = std::make_unique<UI::MenuBarController>(env.statusItem, env.contributions, std::move(hooks));
    for (const Shell::Contributions::StatusItemReadouts& readouts : env.contributions.statusItemReadouts()) {
        if (readouts.attach)
            readouts.attach(*m_menuBar);
    }
}

void AppDelegate::installTerminationSignalHandler()
{
    m_terminationSignal = std::make_unique<TerminationSignal>();
    connect(m_terminationSignal.get(), &TerminationSignal::received, this, [this] {
        Base::Log::app().notice("SIGTERM received; quitting");
        terminate();
    });
}

void AppDelegate::runHalfSecondStep()
{
    // The panel is made now, so that the first click on the status item
    // only has to put it on screen.
    if (m_environment.panel)
        m_environment.panel->prepare();
    if (m_environment.reportLocation)
        m_environment.reportLocation();
    const Shell::LaunchGreeting choice =
        Shell::launchGreeting(m_environment.defaults.welcomeCompleted(), m_firstLaunchFound, m_environment.now());
    for (const Shell::Contributions::Greeting& greeting : m_environment.contributions.greetings()) {
        if (choice == Shell::LaunchGreeting::welcome && greeting.welcome)
            greeting.welcome();
        if (greeting.whatsNew)
            greeting.whatsNew(choice == Shell::LaunchGreeting::welcome);
    }
}

} // namespace App
