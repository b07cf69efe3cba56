#include "Features/Uninstaller/UninstallerService.h"

#include "Features/Uninstaller/RemovalPlan.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Platform/Applications/AppQuit.h"
#include "Platform/Applications/RunningApplications.h"
#include "Platform/Storage/Trash.h"

#include <QFileInfo>

namespace Features::Uninstaller {

UninstallerService::UninstallerService(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_scanQueue(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.uninstaller.scan")))
{
    connect(&m_dependencies.running, &Platform::RunningApplications::changed, this,
        &UninstallerService::refreshRunningState);
}

UninstallerService::~UninstallerService() = default;

bool UninstallerService::isInstanceOf(const Platform::RunningApplication& running, const InstalledApp& app)
{
    return running.identifier == app.desktopID || (running.entryFile && *running.entryFile == app.path);
}

bool UninstallerService::hasWindow(const InstalledApp& app) const
{
    const QList<Platform::RunningApplication> running = m_dependencies.running.applications();
    return std::any_of(running.cbegin(), running.cend(),
        [&app](const Platform::RunningApplication& candidate) { return isInstanceOf(candidate, app); });
}

void UninstallerService::setSelectedAppIsRunning(bool running)
{
    if (running == m_selectedAppIsRunning)
        return;
    m_selectedAppIsRunning = running;
    emit changed();
}

void UninstallerService::loadApps()
{
    if (m_isScanning)
        return;
    m_isScanning = true;
    const quint64 generation = ++m_appsGeneration;
    m_scanQueue->run(m_dependencies.listApps, [this, generation](QList<InstalledApp> apps) {
        if (generation == m_appsGeneration)
            m_apps = std::move(apps);
        m_isScanning = false;
        emit changed();
    });
    emit changed();
}

void UninstallerService::select(const InstalledApp& app, bool excludingApplication)
{
    m_selectedApp = app;
    m_leftovers.clear();
    m_lastError.reset();
    m_selectedAppIsRunning = hasWindow(app);
    const quint64 generation = ++m_leftoverGeneration;
    struct Scan {
        bool hasProcess = false;
        QList<AppLeftover> items;
    };
    m_scanQueue->run(
        [scan = m_dependencies.scanAndMeasure, hasProcess = m_dependencies.hasProcess, app, excludingApplication] {
            Scan result{hasProcess && hasProcess(app), scan(app)};
            if (excludingApplication)
                result.items.removeIf([](const AppLeftover& item) { return item.kind == AppLeftover::Kind::application; });
            return result;
        },
        [this, generation, app](Scan result) {
            if (generation != m_leftoverGeneration)
                return;
            m_leftovers = std::move(result.items);
            m_selectedAppIsRunning = result.hasProcess || hasWindow(app);
            emit changed();
        });
    emit changed();
}

void UninstallerService::refreshRunningState()
{
    if (!m_selectedApp)
        return;
    const InstalledApp app = *m_selectedApp;
    if (hasWindow(app)) {
        setSelectedAppIsRunning(true);
        return;
    }
    const quint64 generation = m_leftoverGeneration;
    m_scanQueue->run([hasProcess = m_dependencies.hasProcess, app] { return hasProcess && hasProcess(app); },
        [this, generation, app](bool hasProcess) {
            if (generation == m_leftoverGeneration)
                setSelectedAppIsRunning(hasProcess || hasWindow(app));
        });
}

void UninstallerService::quitSelectedApp()
{
    if (!m_selectedApp)
        return;
    for (const Platform::RunningApplication& running : m_dependencies.running.applications()) {
        if (isInstanceOf(running, *m_selectedApp))
            m_dependencies.appQuit.quit(running);
    }
}

Base::Result<void> UninstallerService::moveOne(const AppLeftover& item)
{
    const QFileInfo place(item.path);
    const auto moved = m_dependencies.trash.moveToTrash(place.absolutePath(), place.fileName());
    if (!moved) {
        Base::Log::uninstaller().error("Could not trash {}: {}", Base::priv(item.path), Base::pub(moved.error()));
        return Base::failure(moved.error());
    }
    m_leftovers.removeIf([&item](const AppLeftover& kept) { return kept.id == item.id; });
    Base::Log::uninstaller().notice("Trashed {} leftover", Base::pub(AppLeftover::rawValue(item.kind)));
    return {};
}

void UninstallerService::moveToTrash(const QList<AppLeftover>& items, std::function<void()> done)
{
    // The app the items came from, even if another is chosen meanwhile.
    const std::optional<InstalledApp> app = m_selectedApp;
    ++m_moving;
    emit changed();
    m_scanQueue->run([hasProcess = m_dependencies.hasProcess, app] { return app && hasProcess && hasProcess(*app); },
        [this, items, app, done = std::move(done)](bool hasProcess) {
            --m_moving;
            move(items, app, hasProcess || (app && hasWindow(*app)));
            if (done)
                done();
        });
}

void UninstallerService::move(const QList<AppLeftover>& items, const std::optional<InstalledApp>& app, bool running)
{
    const RemovalPlan plan = RemovalPlan::make(items, app, running);
    if (plan.refusedAsRunning && app == m_selectedApp)
        m_selectedAppIsRunning = true;
    QStringList failed;
    bool applicationMoved = false;
    for (const AppLeftover& item : plan.toMove) {
        if (!moveOne(item))
            failed.append(QFileInfo(item.path).fileName());
        else if (item.kind == AppLeftover::Kind::application)
            applicationMoved = true;
    }
    m_lastError = RemovalPlan::outcome(plan.refusal, failed);
    emit changed();
    // The list changes only when the app itself went.
    if (applicationMoved)
        loadApps();
}

} // namespace Features::Uninstaller
