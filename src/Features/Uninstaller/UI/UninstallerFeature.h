#pragma once

#include "Features/Uninstaller/AppLeftover.h"
#include "Features/Uninstaller/InstalledApp.h"
#include "Shell/FeatureModule.h"

#include <QList>

#include <QMutex>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

namespace Platform {
class Backends;
}

class QWidget;

namespace UI {
struct FeatureContext;
class WindowRoom;
}

namespace Core {
class DiskActivityLog;
}

namespace Features::Storage {
class CleanupStage;
}

namespace Core {
class AppImageFile;
}

namespace Features::Uninstaller {

class AppFootprintMeasurer;
class AppFootprintService;
class LeftoverOffer;
class LeftoverReviewWindow;
class TrashLeftoverCoordinator;
class AppUpdatesTab;
class ApplicationsPageView;
class InstalledAppReader;
class UninstallCommandSource;
class UninstallerService;

// Removing apps: the uninstaller and footprint services, made the first
// time the Applications page is shown, so a launch that never shows it
// reads no app and runs no package command. Brings the shell the
// Applications page; closing the main window stops a measuring pass.
class UninstallerFeature : public Shell::FeatureModule {
public:
    // The cleanup stage and the activity log the storage pages keep, made
    // when first asked for.
    UninstallerFeature(Platform::Backends& platform, std::function<Storage::CleanupStage&()> stage,
                       std::function<Core::DiskActivityLog&()> activityLog);
    ~UninstallerFeature() override;

    void install(UI::FeatureContext& context);

    UninstallerService& service();
    AppFootprintService& footprints();
    AppFootprintService* footprintsIfMade() const { return m_footprints.get(); }
    // Where the checker of app updates puts its view and its count.
    AppUpdatesTab& updatesTab() { return *m_updatesTab; }
    // Made the first time the offers are switched on.
    TrashLeftoverCoordinator& leftovers();

private:
    // What each app is measured with after the newest listing; none before the first.
    std::shared_ptr<const AppFootprintMeasurer> measurer() const;
    // Reads the app list and makes the measurer that knows it. Any thread
    // but the GUI thread, one reading at a time.
    QList<InstalledApp> readApps();
    // The newest listing's measurer, after a listing when there was none.
    std::shared_ptr<const AppFootprintMeasurer> listedMeasurer();
    QList<AppLeftover> scanAndMeasure(const InstalledApp& app, bool listAfresh);
    void reconcileLeftovers(bool offersOnTrash);

    Platform::Backends& m_platform;
    std::function<Storage::CleanupStage&()> m_stage;
    std::function<Core::DiskActivityLog&()> m_activityLog;
    std::unique_ptr<InstalledAppReader> m_reader;
    QMutex m_readLock;
    std::function<bool(const QString& path)> m_isAllowed;
    QStringList m_ownFolders;
    mutable QMutex m_measurerLock;
    std::shared_ptr<const AppFootprintMeasurer> m_measurer;
    std::unique_ptr<AppFootprintService> m_footprints;
    std::unique_ptr<UninstallerService> m_service;
    std::unique_ptr<AppUpdatesTab> m_updatesTab;
    std::unique_ptr<Core::AppImageFile> m_removedAppImages;
    // The composition's, taken at install.
    const UI::WindowRoom* m_windowRoom = nullptr;
    std::unique_ptr<LeftoverOffer> m_offer;
    std::unique_ptr<LeftoverReviewWindow> m_reviewWindow;
    std::unique_ptr<TrashLeftoverCoordinator> m_leftovers;
    QPointer<ApplicationsPageView> m_page;
    std::unique_ptr<UninstallCommandSource> m_commandRows;
};

} // namespace Features::Uninstaller
