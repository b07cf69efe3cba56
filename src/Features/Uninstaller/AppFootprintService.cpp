#include "Features/Uninstaller/AppFootprintService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/CancellationFlag.h"
#include "Base/Threads/IdleThreads.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>

namespace Features::Uninstaller {

struct AppFootprintService::Pass {
    QList<InstalledApp> work;
    Measure measure;
    std::shared_ptr<Base::CancellationFlag> cancelled;
    quint64 generation = 0;
    std::atomic<int> next{0};
    std::atomic<int> running{0};
    QElapsedTimer timer;
};

AppFootprintService::AppFootprintService(Measure measure, QObject* parent)
    : QObject(parent)
    , m_measure(std::move(measure))
    , m_cancelled(std::make_shared<Base::CancellationFlag>())
{
    m_pool.setObjectName(QStringLiteral("com.tessary.app.uninstaller.footprints"));
    m_pool.setMaxThreadCount(workerLimit);
    Base::giveBackIdleThreads(m_pool);
}

AppFootprintService::~AppFootprintService()
{
    m_cancelled->set();
    m_pool.waitForDone();
}

void AppFootprintService::setMeasure(Measure measure)
{
    m_measure = std::move(measure);
}

void AppFootprintService::measure(const QList<InstalledApp>& apps, bool force)
{
    QSet<QString> paths;
    for (const InstalledApp& app : apps)
        paths.insert(app.path);
    m_footprints.removeIf([&paths](const auto& entry) { return !paths.contains(entry.key()); });
    QList<InstalledApp> work;
    for (const InstalledApp& app : apps) {
        if (force || !m_footprints.contains(app.path))
            work.append(app);
    }
    if (work.isEmpty()) {
        emit changed();
        return;
    }
    cancel();
    m_cancelled = std::make_shared<Base::CancellationFlag>();
    auto pass = std::make_shared<Pass>();
    pass->work = work;
    pass->measure = m_measure;
    pass->cancelled = m_cancelled;
    pass->generation = ++m_generation;
    const int workers = std::min<int>(static_cast<int>(work.size()), workerLimit);
    pass->running = workers;
    pass->timer.start();
    m_isMeasuring = true;
    m_progress = {0, static_cast<int>(work.size())};
    for (int worker = 0; worker < workers; ++worker)
        m_pool.start([this, pass] { runWorker(pass); });
    emit changed();
}

void AppFootprintService::runWorker(const std::shared_ptr<Pass>& pass)
{
    const auto isCancelled = Base::CancellationFlag::question(pass->cancelled);
    while (!pass->cancelled->isSet()) {
        const int index = pass->next.fetch_add(1);
        if (index >= pass->work.size())
            break;
        const InstalledApp& app = pass->work.at(index);
        if (const auto footprint = pass->measure(app, isCancelled)) {
            QMetaObject::invokeMethod(this,
                [this, generation = pass->generation, path = app.path, footprint = *footprint] {
                    store(generation, path, footprint, true);
                },
                Qt::QueuedConnection);
        }
    }
    if (pass->running.fetch_sub(1) == 1) {
        const double seconds = static_cast<double>(pass->timer.nsecsElapsed()) / 1e9;
        QMetaObject::invokeMethod(this,
            [this, generation = pass->generation, apps = static_cast<int>(pass->work.size()), seconds] {
                finish(generation, apps, seconds);
            },
            Qt::QueuedConnection);
    }
}

void AppFootprintService::store(quint64 generation, const QString& path, const AppFootprint& footprint, bool counts)
{
    if (generation != m_generation)
        return;
    m_footprints.insert(path, footprint);
    if (counts)
        ++m_progress.done;
    emit changed();
}

void AppFootprintService::finish(quint64 generation, int apps, double seconds)
{
    if (generation != m_generation || !m_isMeasuring)
        return;
    m_isMeasuring = false;
    m_lastPassDuration = seconds;
    Base::Log::uninstaller().notice("Measured {} apps in {} s", Base::pub(apps), Base::pub(QString::number(seconds, 'f', 2)));
    emit changed();
}

void AppFootprintService::cancel()
{
    m_cancelled->set();
    ++m_generation;
    if (m_isMeasuring) {
        m_isMeasuring = false;
        emit changed();
    }
}

void AppFootprintService::remeasure(const InstalledApp& app)
{
    m_pool.start([this, app, measure = m_measure, generation = m_generation] {
        if (const auto footprint = measure(app, {})) {
            QMetaObject::invokeMethod(this,
                [this, generation, path = app.path, footprint = *footprint] { store(generation, path, footprint, false); },
                Qt::QueuedConnection);
        }
    });
}

void AppFootprintService::remeasureStale(const QList<InstalledApp>& apps)
{
    for (const InstalledApp& app : apps) {
        const auto footprint = m_footprints.constFind(app.path);
        if (footprint == m_footprints.cend())
            continue;
        const bool itemGone = std::any_of(footprint->leftovers.cbegin(), footprint->leftovers.cend(),
            [](const AppLeftover& item) { return !QFileInfo::exists(item.path); });
        if (itemGone)
            remeasure(app);
    }
}

void AppFootprintService::waitForWorkers()
{
    m_pool.waitForDone();
}

} // namespace Features::Uninstaller
