#include "Features/Docker/DockerService.h"

#include "Base/Threads/QueuedWork.h"

#include <algorithm>

namespace Features::Docker {

struct DockerService::Reading {
    Availability availability;
    QList<DockerContainer> containers;
};

namespace {

bool anyRunning(const QList<DockerContainer>& containers)
{
    return std::any_of(containers.cbegin(), containers.cend(),
                       [](const DockerContainer& container) { return container.state == QLatin1String("running"); });
}

} // namespace

DockerService::DockerService(DockerClient client)
    : m_client(std::move(client))
    , m_queue(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.docker")))
{
}

DockerService::~DockerService() = default;

void DockerService::refresh(bool stats)
{
    if (!executable()) {
        m_availability = {Availability::Kind::notInstalled};
        m_containers.clear();
        emit changed();
        return;
    }
    const int generation = ++m_generation;
    m_isLoading = true;
    emit changed();
    m_queue->run(
        [client = m_client, stats] {
            Reading reading;
            DockerListing listing = client.readList();
            switch (listing.kind) {
            case DockerListing::Kind::containers:
                reading.availability = {Availability::Kind::ready};
                reading.containers = std::move(listing.containers);
                break;
            case DockerListing::Kind::notRunning:
                reading.availability = {Availability::Kind::notRunning, listing.reason};
                break;
            case DockerListing::Kind::notInstalled: reading.availability = {Availability::Kind::notInstalled}; break;
            }
            if (stats && anyRunning(reading.containers))
                client.readStats(reading.containers);
            return reading;
        },
        [this, generation](const Reading& reading) { take(reading, generation); });
}

void DockerService::take(const Reading& reading, int generation)
{
    // A newer refresh is under way; it clears the loading flag.
    if (generation != m_generation)
        return;
    m_lastRead = QDateTime::currentDateTimeUtc();
    m_containers = reading.containers;
    m_availability = reading.availability;
    m_isLoading = false;
    emit changed();
}

void DockerService::perform(Command command, const DockerContainer& container)
{
    if (!executable())
        return;
    m_busy.insert(container.id);
    emit changed();
    m_queue->run([client = m_client, command, id = container.id] { return client.execute(command, id); },
                 [this, id = container.id](const Base::Result<void>& done) {
                     m_busy.remove(id);
                     m_lastError = done ? std::nullopt : std::optional(done.error());
                     emit changed();
                     refresh(true);
                 });
}

void DockerService::recentLog(const DockerContainer& container, std::function<void(const QString&)> completion)
{
    m_queue->run([client = m_client, id = container.id] { return client.readLog(id); },
                 [completion = std::move(completion)](const QString& log) { completion(log); });
}

} // namespace Features::Docker
