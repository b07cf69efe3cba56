#include "Features/Environment/EnvironmentService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/IdleThreads.h"
#include "Features/Environment/EnvironmentRows.h"

#include <algorithm>

namespace Features::Environment {

struct EnvironmentService::Reading {
    QString path;
    bool fellBack = false;
    QList<PathEntry> entries;
    QList<ToolVersion> versions;
    QList<LocalService> services;
};

namespace {

constexpr const char* environmentQueueName = "com.tessary.app.environment";

} // namespace

EnvironmentService::EnvironmentService(Sources sources)
    : m_sources(std::move(sources))
{
    m_pool.setObjectName(QString::fromLatin1(environmentQueueName));
    Base::giveBackIdleThreads(m_pool);
}

EnvironmentService::~EnvironmentService()
{
    m_pool.waitForDone();
}

int EnvironmentService::installedToolCount() const
{
    return int(std::count_if(m_tools.cbegin(), m_tools.cend(), [](const ToolVersion& tool) { return tool.isInstalled(); }));
}

void EnvironmentService::refresh()
{
    if (m_isLoading) {
        m_refreshPending = true;
        return;
    }
    const int generation = ++m_generation;
    m_isLoading = true;
    m_lastError.reset();
    emit changed();
    m_pool.start([this, generation, cached = m_cachedPath, sources = m_sources] {
        Reading reading;
        if (cached) {
            reading.path = *cached;
        } else if (auto login = sources.loginShellPath()) {
            reading.path = *login;
        } else {
            reading.fellBack = true;
            const QString own = qEnvironmentVariable("PATH");
            reading.path = own.isEmpty() ? QString::fromLatin1(fallbackPath) : own;
        }
        reading.entries = sources.inspect(reading.path);
        reading.versions = sources.readTools(reading.path);
        reading.services = sources.readServices();
        QMetaObject::invokeMethod(this, [this, reading = std::move(reading), generation] { receive(reading, generation); },
                                  Qt::QueuedConnection);
    });
}

void EnvironmentService::receive(const Reading& reading, int generation)
{
    if (generation != m_generation)
        return;
    if (!reading.fellBack)
        m_cachedPath = reading.path;
    m_resolvedPath = reading.path;
    m_usedFallbackPath = reading.fellBack;
    m_pathEntries = reading.entries;
    m_tools = reading.versions;
    m_services = reading.services;
    m_isLoading = false;
    Base::Log::servers().notice("Environment: {} of {} tools, {} PATH entries, {} local services",
                                Base::pub(installedToolCount()), Base::pub(int(m_tools.size())),
                                Base::pub(int(m_pathEntries.size())), Base::pub(int(m_services.size())));
    emit changed();
    if (m_refreshPending) {
        m_refreshPending = false;
        refresh();
    }
}

void EnvironmentService::refreshServices()
{
    if (m_isLoading || m_isReadingServices)
        return;
    const qint64 now = m_sources.nowMilliseconds();
    if (m_lastServicesRead && now - *m_lastServicesRead < servicesReadInterval)
        return;
    const int generation = ++m_servicesGeneration;
    m_isReadingServices = true;
    emit changed();
    m_pool.start([this, generation, read = m_sources.readServices] {
        QList<LocalService> services = read();
        QMetaObject::invokeMethod(
            this,
            [this, services = std::move(services), generation] {
                m_isReadingServices = false;
                if (generation == m_servicesGeneration && !m_isLoading) {
                    m_services = services;
                    m_lastServicesRead = m_sources.nowMilliseconds();
                }
                emit changed();
            },
            Qt::QueuedConnection);
    });
}

void EnvironmentService::perform(BrewServicesReader::Command command, const LocalService& service)
{
    if (service.management.kind != LocalService::Management::Kind::homebrew) {
        m_lastError = EnvironmentRows::refusal(service.management.kind);
        emit changed();
        return;
    }
    if (m_busyServiceID)
        return;
    m_busyServiceID = service.id;
    m_lastError.reset();
    emit changed();
    m_pool.start([this, command, service, run = m_sources.runAction] {
        Base::Result<void> outcome = run(command, service.management.formula);
        QMetaObject::invokeMethod(
            this, [this, command, service, outcome = std::move(outcome)] { finish(command, service, outcome); },
            Qt::QueuedConnection);
    });
}

void EnvironmentService::finish(BrewServicesReader::Command command, const LocalService& service,
                                const Base::Result<void>& outcome)
{
    m_busyServiceID.reset();
    const QString word = BrewServicesReader::commandWord(command);
    if (!outcome)
        Base::Log::servers().error("brew services {} {} failed", Base::pub(word), Base::pub(service.name));
    else
        Base::Log::servers().notice("brew services {} {}", Base::pub(word), Base::pub(service.name));
    refresh();
    m_lastError = outcome ? std::nullopt : std::optional(outcome.error());
    emit changed();
}

void EnvironmentService::waitForBackgroundWork()
{
    m_pool.waitForDone();
}

} // namespace Features::Environment
