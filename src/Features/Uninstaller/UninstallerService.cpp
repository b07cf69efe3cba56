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
    return running.identifier == app.bundleID || (running.entryFile && *running.entryFile == app.path);
}

bool UninstallerService::isRunning(const InstalledApp& app) const
{
    const QList<Platform::RunningApplication> running = m_dependencies.running.applications();
    const bool hasWindow = std::any_of(running.cbegin(), running.cend(),
        [&app](const Platform::RunningApplication& candidate) { return isInstanceOf(candidate, app); });
    return hasWindow || (m_dependencies.hasProcess && m_dependencies.hasProcess(app));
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
    m_selectedAppIsRunning = isRunning(app);
    const quint64 generation = ++m_leftoverGeneration;
    m_scanQueue->run(
        [scan = m_dependencies.scanAndMeasure, app, excludingApplication] {
            QList<AppLeftover> items = scan(app);
            if (excludingApplication)
                items.removeIf([](const AppLeftover& item) { return item.kind == AppLeftover::Kind::application; });
            return items;
        },
        [this, generation](QList<AppLeftover> items) {
            if (generation != m_leftoverGeneration)
                return;
            m_leftovers = std::move(items);
            emit changed();
        });
    emit changed();
}

void UninstallerService::refreshRunningState()
{
    if (!m_selectedApp)
        return;
    const bool running = isRunning(*m_selectedApp);
    if (running == m_selectedAppIsRunning)
        return;
    m_selectedAppIsRunning = running;
    emit changed();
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

std::optional<QString> UninstallerService::moveOne(const AppLeftover& item)
{
    const QFileInfo place(item.path);
    const auto moved = m_dependencies.trash.moveToTrash(place.absolutePath(), place.fileName());
    if (!moved) {
        Base::Log::uninstaller().error("Could not trash {}: {}", item.path, moved.error());
        return place.fileName();
    }
    m_leftovers.removeIf([&item](const AppLeftover& kept) { return kept.id == item.id; });
    Base::Log::uninstaller().notice("Trashed {} leftover", Base::pub(AppLeftover::rawValue(item.kind)));
    return std::nullopt;
}

void UninstallerService::moveToTrash(const QList<AppLeftover>& items)
{
    const bool running = m_selectedApp && isRunning(*m_selectedApp);
    const RemovalPlan plan = RemovalPlan::make(items, m_selectedApp, running);
    if (plan.refusedAsRunning)
        m_selectedAppIsRunning = true;
    QStringList failed;
    for (const AppLeftover& item : plan.toMove) {
        if (const auto failure = moveOne(item))
            failed.append(*failure);
    }
    m_lastError = RemovalPlan::outcome(plan.refusal, failed);
    emit changed();
    if (plan.movesApplication && !plan.refusal)
        loadApps();
}

} // namespace Features::Uninstaller
