#pragma once

#include "Base/Result.h"
#include "Features/Uninstaller/AppLeftover.h"
#include "Features/Uninstaller/InstalledApp.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Platform {
class AppQuit;
class RunningApplications;
class Trash;
struct RunningApplication;
}

namespace Features::Uninstaller {

// The app list, the app under review with its measured items, whether it
// runs, and removals to the Trash. Listing and scanning run one at a time off
// the GUI thread; a result is shown only while it is the newest of its kind.
// GUI thread.
class UninstallerService : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        std::function<QList<InstalledApp>()> listApps; // off the GUI thread
        std::function<QList<AppLeftover>(const InstalledApp&)> scanAndMeasure; // off the GUI thread
        // A process of the app that owns no window: its launch scope or an
        // AppImage's APPIMAGE variable names it. Reads every process, so it
        // runs off the GUI thread.
        std::function<bool(const InstalledApp&)> hasProcess;
        Platform::RunningApplications& running;
        Platform::AppQuit& appQuit;
        Platform::Trash& trash;
    };

    explicit UninstallerService(Dependencies dependencies, QObject* parent = nullptr);
    ~UninstallerService() override;

    // A second call while a listing runs is dropped.
    void loadApps();
    // The running state follows at once for the app's windows and with the
    // scan for its other processes.
    void select(const InstalledApp& app, bool excludingApplication);
    void refreshRunningState();
    // Asks each of its running instances to quit as its own menu would.
    void quitSelectedApp();
    // Moves the items in order; the app itself stays when it is open or a
    // package manager owns it. Whether it runs is read off the GUI thread
    // first; the moves follow on the GUI thread, then `done`.
    void moveToTrash(const QList<AppLeftover>& items, std::function<void()> done = {});

    const QList<InstalledApp>& apps() const { return m_apps; }
    bool isScanning() const { return m_isScanning; }
    const QList<AppLeftover>& leftovers() const { return m_leftovers; }
    const std::optional<InstalledApp>& selectedApp() const { return m_selectedApp; }
    const std::optional<QString>& lastError() const { return m_lastError; }
    bool selectedAppIsRunning() const { return m_selectedAppIsRunning; }
    bool isMoving() const { return m_moving > 0; }

    // Whether a desktop application is this app: by id or by its entry.
    static bool isInstanceOf(const Platform::RunningApplication& running, const InstalledApp& app);

signals:
    void changed();

private:
    bool hasWindow(const InstalledApp& app) const;
    void setSelectedAppIsRunning(bool running);
    void move(const QList<AppLeftover>& items, const std::optional<InstalledApp>& app, bool running);
    Base::Result<void> moveOne(const AppLeftover& item);

    Dependencies m_dependencies;
    QList<InstalledApp> m_apps;
    bool m_isScanning = false;
    QList<AppLeftover> m_leftovers;
    std::optional<InstalledApp> m_selectedApp;
    std::optional<QString> m_lastError;
    bool m_selectedAppIsRunning = false;
    quint64 m_appsGeneration = 0;
    quint64 m_leftoverGeneration = 0;
    int m_moving = 0;
    std::unique_ptr<Base::QueuedWork> m_scanQueue;
};

} // namespace Features::Uninstaller
