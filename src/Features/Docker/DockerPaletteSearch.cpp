#include "Features/Docker/DockerPaletteSearch.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Features/Docker/DockerListCache.h"
#include "Features/Docker/DockerLogFile.h"
#include "Features/Docker/DockerQuery.h"
#include "Features/Docker/DockerService.h"

namespace Features::Docker {

namespace {

const QString dockerFailureSymbol = QStringLiteral("exclamationmark.triangle.fill");
const QString dockerOverlaySymbol = QStringLiteral("shippingbox");

QString dockerUnderWay(DockerClient::Command command)
{
    switch (command) {
    case DockerClient::Command::start: return QStringLiteral("Starting");
    case DockerClient::Command::stop: return QStringLiteral("Stopping");
    case DockerClient::Command::restart: return QStringLiteral("Restarting");
    }
    return {};
}

QString dockerDone(DockerClient::Command command)
{
    switch (command) {
    case DockerClient::Command::start: return QStringLiteral("Started");
    case DockerClient::Command::stop: return QStringLiteral("Stopped");
    case DockerClient::Command::restart: return QStringLiteral("Restarted");
    }
    return {};
}

} // namespace

DockerPaletteSearch::DockerPaletteSearch(Environment environment)
    : m_environment(std::move(environment))
    , m_hooks{
          .run = [this](DockerClient::Command command, const DockerContainer& container) { run(command, container); },
          .showLog = [this](const DockerContainer& container) { showLog(container); },
      }
    , m_verbs(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.docker.palette.verbs")))
    , m_logs(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.docker.palette.logs")))
{
}

DockerPaletteSearch::~DockerPaletteSearch() = default;

bool DockerPaletteSearch::live(const QString& query, const std::function<void(const QList<Shell::Action>&)>& deliver)
{
    const std::optional<QString> filter = DockerQuery::filter(query);
    if (!filter)
        return false;
    m_environment.cache.listing([hooks = m_hooks, filter = *filter, deliver](const DockerListing& listing) {
        deliver(DockerPaletteRows::rows(listing, filter, hooks));
    });
    return true;
}

void DockerPaletteSearch::run(DockerClient::Command command, const DockerContainer& container)
{
    m_environment.overlay(dockerUnderWay(command) + u' ' + container.name + u'\u2026', dockerOverlaySymbol, false);
    m_verbs->run(
        [client = m_environment.service.client(), command, id = container.id] { return client.execute(command, id); },
        [this, command, name = container.name](const Base::Result<void>& done) {
            // Whatever came of it, the next query and the panel read afresh.
            m_environment.cache.invalidate();
            DockerService& service = m_environment.service;
            if (service.lastRead() || service.isLoading())
                service.refresh(true);
            if (!done)
                m_environment.overlay(done.error(), dockerFailureSymbol, true);
            else
                m_environment.overlay(dockerDone(command) + u' ' + name, dockerOverlaySymbol, false);
        });
}

void DockerPaletteSearch::showLog(const DockerContainer& container)
{
    m_logs->run(
        [client = m_environment.service.client(), folder = m_environment.logFolder, id = container.id,
         name = container.name] {
            // The client's own sentence is saved too when it could not read the log.
            return DockerLogFile::save(folder(), name, client.readLog(id));
        },
        [this](const Base::Result<QString>& saved) {
            if (saved) {
                m_environment.open(*saved);
                return;
            }
            Base::Log::docker().error("A container's log could not be saved: {}", Base::pub(saved.error()));
            m_environment.overlay(QStringLiteral("The log could not be saved to open"), dockerFailureSymbol, true);
        });
}

} // namespace Features::Docker
