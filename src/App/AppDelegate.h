#pragma once

#include "Shell/Lifecycle/LaunchStep.h"
#include "Shell/Lifecycle/StepSequence.h"
#include "Shell/Lifecycle/TeardownStep.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace Core {
class Defaults;
}

namespace Platform {
class PermissionProbe;
class StatusItem;
}

namespace Shell {
class Contributions;
class FeatureLauncher;
class SelfUpdater;
}

namespace UI {
class MainPanelController;
class MainWindowController;
class MenuBarController;
class SettingsWindowController;
}

namespace App {

class TerminationSignal;

// The application's lifecycle: the launch sequence once launching has
// finished, the reopen answer, and the teardown once on the way out, whether
// the person chose Quit or the system sent SIGTERM.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    // The services the sequences wire together, as the composition built
    // them, and what the features contributed.
    struct Environment {
        Core::Defaults& defaults;
        Platform::StatusItem& statusItem;
        Platform::PermissionProbe& permissionProbe;
        UI::MainWindowController& mainWindow;
        UI::SettingsWindowController& settingsWindow;
        Shell::FeatureLauncher& launcher;
        const Shell::Contributions& contributions;
        QString supportFolder;
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
        std::chrono::milliseconds halfSecond = std::chrono::milliseconds(500);
        // Absent when the build has none.
        Shell::SelfUpdater* selfUpdater = nullptr;
        // The drop-down panel a click on the status item toggles.
        UI::MainPanelController* panel = nullptr;
        // Half a second after launch: where the application runs from.
        std::function<void()> reportLocation = {};
    };

    explicit AppDelegate(Environment environment, QObject* parent = nullptr);
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    void applicationWillTerminate();
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    // A later start of the application asked this one to come forward.
    void reopen();

    // The one termination path: Quit, SIGTERM and any other request.
    void terminate();

    bool hasTornDown() const { return m_tornDown; }
    const TerminationSignal* terminationSignal() const { return m_terminationSignal.get(); }
    UI::MenuBarController* menuBar() const { return m_menuBar.get(); }
    Shell::StepSequence<Shell::LaunchStep>& launchSequence() { return m_launch; }
    Shell::StepSequence<Shell::TeardownStep>& teardownSequence() { return m_teardown; }

private:
    void buildLaunchSequence();
    void buildTeardownSequence();
    void flushAll();
    void createStatusItem();
    void installTerminationSignalHandler();
    void showMainWindowWithoutTray();
    void runHalfSecondStep();

    Environment m_environment;
    Shell::StepSequence<Shell::LaunchStep> m_launch;
    Shell::StepSequence<Shell::TeardownStep> m_teardown;
    std::unique_ptr<UI::MenuBarController> m_menuBar;
    std::unique_ptr<TerminationSignal> m_terminationSignal;
    std::optional<QDateTime> m_firstLaunchFound;
    bool m_launched = false;
    bool m_tornDown = false;
};

} // namespace App
