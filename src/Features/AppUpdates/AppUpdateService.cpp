#include "Features/AppUpdates/AppUpdateService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Features/AppUpdates/AppUpdateCheck.h"
#include "Features/AppUpdates/AppUpdateDownloader.h"

namespace Features::AppUpdates {

// What the queue read for one check, and the verdicts as they come.
struct AppUpdateService::Reading {
    QList<UpdatableApp> apps;
    QList<AppUpdateCheck::Step> steps;
    QHash<QString, std::optional<QByteArray>> digests; // of the apps with a feed
    QList<std::optional<AppUpdateOutcome>> outcomes;
    qsizetype done = 0;
};

AppUpdateService::AppUpdateService(Sources sources, AppUpdateDownloader& downloader)
    : m_sources(std::move(sources))
    , m_downloader(downloader)
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.appupdates")))
{
}

AppUpdateService::~AppUpdateService() = default;

void AppUpdateService::setCasks(std::function<QList<CaskApp>()> casks)
{
    m_casks = std::move(casks);
}

void AppUpdateService::check()
{
    if (m_isChecking)
        return;
    m_isChecking = true;
    const quint64 generation = ++m_generation;
    emit changed();
    m_work->run(
        [sources = m_sources, casks = m_casks] {
            auto reading = std::make_shared<Reading>();
            reading->apps = sources.apps ? sources.apps() : QList<UpdatableApp>{};
            const QHash<QString, CaskApp> byName = AppUpdateCheck::casksByAppName(casks ? casks() : QList<CaskApp>{});
            QSet<SoftwareManager> managers;
            for (const UpdatableApp& app : std::as_const(reading->apps)) {
                if (app.isFromAppStore && app.manager)
                    managers.insert(*app.manager);
            }
            const SystemUpdates system = !managers.isEmpty() && sources.system ? sources.system(managers) : SystemUpdates{};
            for (const UpdatableApp& app : std::as_const(reading->apps)) {
                reading->steps.append(AppUpdateCheck::decide(app, AppUpdateCheck::caskFor(app, byName), system));
                if (std::holds_alternative<QUrl>(reading->steps.last()) && sources.digest)
                    reading->digests.insert(app.path, sources.digest(app.path));
            }
            return reading;
        },
        [this, generation](std::shared_ptr<Reading> reading) { evaluate(generation, std::move(reading)); });
}

void AppUpdateService::evaluate(quint64 generation, std::shared_ptr<Reading> reading)
{
    if (generation != m_generation)
        return;
    m_reading = reading;
    m_progress = {0, reading->apps.size()};
    reading->outcomes.resize(reading->apps.size());
    emit changed();
    QList<qsizetype> feeds;
    for (qsizetype at = 0; at < reading->steps.size(); ++at) {
        if (const auto* outcome = std::get_if<AppUpdateOutcome>(&reading->steps[at])) {
            reading->outcomes[at] = *outcome;
            ++reading->done;
        } else {
            feeds.append(at);
        }
    }
    m_progress.done = reading->done;
    finishOne(generation);
    for (const qsizetype at : std::as_const(feeds)) {
        const QUrl feed = std::get<QUrl>(reading->steps[at]);
        m_downloader.fetch(feed, [this, generation, reading, at, feed](std::optional<QByteArray> body) {
            const UpdatableApp& app = reading->apps[at];
            reading->outcomes[at] = AppUpdateCheck::fromFeed(app, feed, body, reading->digests.value(app.path));
            ++reading->done;
            finishOne(generation);
        });
    }
}

void AppUpdateService::finishOne(quint64 generation)
{
    if (generation != m_generation || !m_reading)
        return;
    m_progress.done = m_reading->done;
    if (m_reading->done < m_reading->apps.size()) {
        emit changed();
        return;
    }
    QList<AppUpdateOutcome> outcomes;
    for (const auto& outcome : std::as_const(m_reading->outcomes))
        outcomes.append(*outcome);
    m_reading.reset();
    apply(outcomes);
}

void AppUpdateService::apply(const QList<AppUpdateOutcome>& outcomes)
{
    QList<AppUpdate> updates;
    QList<UpdatableApp> current;
    QList<UncheckedApp> unchecked;
    for (const AppUpdateOutcome& outcome : outcomes) {
        if (const auto* update = std::get_if<AppUpdate>(&outcome))
            updates.append(*update);
        else if (const auto* app = std::get_if<UpdatableApp>(&outcome))
            current.append(*app);
        else
            unchecked.append(std::get<UncheckedApp>(outcome));
    }
    m_updates = std::move(updates);
    m_upToDate = std::move(current);
    m_unchecked = std::move(unchecked);
    m_lastChecked = QDateTime::currentDateTime();
    m_isChecking = false;
    Base::Log::app().notice("App updates: {} available, {} current, {} not checkable", m_updates.size(), m_upToDate.size(),
        m_unchecked.size());
    emit changed();
}

} // namespace Features::AppUpdates
