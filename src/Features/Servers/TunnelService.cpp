#include "Features/Servers/TunnelService.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Files/StoreFile.h"
#include "Base/Log/Log.h"
#include "Base/Process/ProcessSignal.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Core/Settings/JsonRecords.h"
#include "Features/Servers/ExitingProcesses.h"
#include "Features/Servers/OutputTail.h"
#include "Features/Servers/ProcessRecordFile.h"
#include "Features/Servers/RecordedProcess.h"
#include "Features/Servers/SSHServer.h"
#include "Features/Servers/TunnelBackoff.h"
#include "Features/Servers/TunnelCommand.h"
#include "Features/Servers/TunnelFailure.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Features::Servers {

namespace {

constexpr double readinessInterval = 0.3;
constexpr double upTimeThatResets = 60;
constexpr double retryAfterRecovery = 0.5;
constexpr double restartWait = 3;
constexpr double restartPoll = 0.1;

} // namespace

namespace {
constexpr qsizetype largestTunnelList = 4 * 1024 * 1024;
} // namespace

struct TunnelService::Run {
    TunnelProcess* process = nullptr; // the current one, owned below
    std::unique_ptr<TunnelProcess> ownedProcess;
    std::shared_ptr<OutputTail> output = std::make_shared<OutputTail>();
    int attempt = 0;
    int generation = 0;
    std::optional<double> upSince;
    bool wantsRunning = true;
    std::optional<int> retry;
    std::optional<int> readiness;
};

TunnelService::TunnelService(Environment environment)
    : m_environment(std::move(environment))
    , m_file(std::make_unique<Base::StoreFile>(m_environment.directory + QStringLiteral("/tunnels.json"),
                                               largestTunnelList, Base::Log::servers(), "Tunnel list unreadable: {}"))
    , m_pidFile(std::make_unique<ProcessRecordFile>(m_environment.directory, QStringLiteral("tunnels.pids.json"),
                                                   "Tunnel pid file unreadable: {}"))
    , m_exiting(std::make_unique<ExitingProcesses>())
{
    m_file->setNow(m_environment.now);
    m_pidFile->setNow(m_environment.now);
    m_tunnels = load();
}

TunnelService::~TunnelService()
{
    for (const std::shared_ptr<Run>& run : std::as_const(m_runs)) {
        if (run->retry)
            m_environment.clock->cancel(*run->retry);
        if (run->readiness)
            m_environment.clock->cancel(*run->readiness);
    }
}

QString TunnelService::pidFilePath() const
{
    return m_pidFile->path();
}

int TunnelService::countInState(TunnelState::Kind kind) const
{
    int count = 0;
    for (const Tunnel& tunnel : m_tunnels)
        count += state(tunnel.id).kind == kind ? 1 : 0;
    return count;
}

bool TunnelService::hasWaitingRetries() const
{
    for (auto it = m_states.begin(); it != m_states.end(); ++it) {
        if (it->kind == TunnelState::Kind::retrying && m_runs.contains(it.key()))
            return true;
    }
    return false;
}

std::optional<Tunnel> TunnelService::tunnel(const QUuid& id) const
{
    for (const Tunnel& candidate : m_tunnels) {
        if (candidate.id == id)
            return candidate;
    }
    return std::nullopt;
}

void TunnelService::setState(const QUuid& id, const TunnelState& state)
{
    const bool wasWaiting = hasWaitingRetries();
    m_states.insert(id, state);
    emit statesChanged();
    if (wasWaiting != hasWaitingRetries())
        emit recoveryNeedsChanged();
}

void TunnelService::removeRun(const QUuid& id)
{
    if (m_runs.remove(id) > 0 && m_runs.isEmpty())
        emit recoveryNeedsChanged();
}

QList<Tunnel> TunnelService::load()
{
    const std::optional<QByteArray> bytes = m_file->read();
    if (!bytes)
        return {};
    Base::Result<QList<Tunnel>> tunnels = Core::JsonRecords::decodeList<Tunnel>(*bytes);
    if (tunnels)
        return std::move(tunnels).value();
    m_file->keepAside(tunnels.error());
    return {};
}

void TunnelService::persist()
{
    QJsonArray array;
    for (const Tunnel& tunnel : std::as_const(m_tunnels))
        array.append(tunnel.toJson());
    Base::ApplicationSupport::createPrivateFolder(m_environment.directory);
    const Base::Result<void> written = m_file->write(QJsonDocument(array).toJson(QJsonDocument::Indented));
    if (!written)
        Base::Log::servers().error("Could not save tunnels: {}", Base::pub(written.error()));
    if (m_file->isWritingRefused())
        m_lastError = QStringLiteral("The tunnel list could not be read or set aside, so changes are not saved.");
}

void TunnelService::save(const Tunnel& tunnel)
{
    if (tunnel.problem())
        return;
    const auto at = std::find_if(m_tunnels.begin(), m_tunnels.end(),
                                 [&](const Tunnel& stored) { return stored.id == tunnel.id; });
    if (at == m_tunnels.end()) {
        m_tunnels.append(tunnel);
        emit tunnelsChanged();
        persist();
        return;
    }
    const bool wasActive = state(tunnel.id).isActive();
    *at = tunnel;
    emit tunnelsChanged();
    if (wasActive)
        restart(tunnel.id);
    persist();
}

void TunnelService::deleteTunnel(const QUuid& id)
{
    stop(id);
    m_tunnels.removeIf([&](const Tunnel& tunnel) { return tunnel.id == id; });
    m_states.remove(id);
    emit tunnelsChanged();
    emit statesChanged();
    persist();
}

void TunnelService::deleteTunnels(const QUuid& serverID)
{
    const QList<Tunnel> snapshot = m_tunnels;
    for (const Tunnel& tunnel : snapshot) {
        if (tunnel.serverID == serverID)
            deleteTunnel(tunnel.id);
    }
}

void TunnelService::toggle(const QUuid& id)
{
    if (state(id).isActive())
        stop(id);
    else
        start(id);
}

void TunnelService::start(const QUuid& id)
{
    const std::optional<Tunnel> found = tunnel(id);
    if (!found)
        return;
    const std::optional<SSHServer> server = m_environment.serverLookup(found->serverID);
    if (!server) {
        setState(id, TunnelState::failed(QStringLiteral("Its server is no longer in the list.")));
        return;
    }
    if (const std::optional<QString> problem = found->problem()) {
        setState(id, TunnelState::failed(*problem));
        return;
    }
    std::shared_ptr<Run>& slot = m_runs[id];
    const bool firstRun = m_runs.size() == 1 && !slot;
    if (!slot)
        slot = std::make_shared<Run>();
    std::shared_ptr<Run> run = slot;
    run->wantsRunning = true;
    if (run->retry) {
        m_environment.clock->cancel(*run->retry);
        run->retry.reset();
    }
    if (firstRun)
        emit recoveryNeedsChanged();
    launch(*found, *server, *run);
}

void TunnelService::retire(std::unique_ptr<TunnelProcess> process)
{
    m_exiting->retire(std::move(process));
}

void TunnelService::stop(const QUuid& id)
{
    const std::shared_ptr<Run> run = m_runs.value(id);
    if (!run) {
        setState(id, TunnelState::stopped());
        return;
    }
    run->wantsRunning = false;
    if (run->retry)
        m_environment.clock->cancel(*run->retry);
    if (run->readiness)
        m_environment.clock->cancel(*run->readiness);
    run->retry.reset();
    run->readiness.reset();
    ++run->generation;
    run->process = nullptr;
    retire(std::move(run->ownedProcess));
    m_runs.remove(id);
    setState(id, TunnelState::stopped());
    writePids();
    if (m_runs.isEmpty())
        emit recoveryNeedsChanged();
}

void TunnelService::restart(const QUuid& id)
{
    const std::shared_ptr<Run> run = m_runs.value(id);
    QPointer<TunnelProcess> old = run ? run->process : nullptr;
    stop(id);
    const double deadline = m_environment.clock->now() + restartWait;
    auto wait = std::make_shared<std::function<void()>>();
    *wait = [this, id, old, deadline, weakWait = std::weak_ptr(wait)] {
        if (old && old->isRunning() && m_environment.clock->now() < deadline) {
            if (auto again = weakWait.lock())
                m_environment.clock->schedule(restartPoll, [again] { (*again)(); });
            return;
        }
        start(id);
    };
    // The closure keeps itself alive through the scheduled copies.
    m_environment.clock->schedule(0, [wait] { (*wait)(); });
}

void TunnelService::launch(const Tunnel& tunnel, const SSHServer& server, Run& run)
{
    const QUuid id = tunnel.id;
    if (tunnel.kind != Tunnel::Kind::remote && m_environment.isListening(tunnel.localPort)) {
        setState(id, TunnelState::failed(
                         QStringLiteral("Port %1 on this computer is already in use.").arg(tunnel.localPort)));
        removeRun(id);
        return;
    }
    const int generation = ++run.generation;
    run.output = std::make_shared<OutputTail>();
    run.upSince.reset();
    setState(id, TunnelState::connecting());
    std::unique_ptr<TunnelProcess> process = m_environment.startProcess(
        m_environment.executable, TunnelCommand::arguments(tunnel, server, m_environment.home));
    if (!process) {
        setState(id, TunnelState::failed(QStringLiteral("ssh could not be started.")));
        return;
    }
    const std::shared_ptr<OutputTail> output = run.output;
    const bool remote = tunnel.kind == Tunnel::Kind::remote;
    connect(process.get(), &TunnelProcess::errorOutput, this, [this, id, generation, output, remote](const QByteArray& bytes) {
        output->append(bytes);
        if (remote && output->text().contains(u"remote forward success"))
            QMetaObject::invokeMethod(this, [this, id, generation] { markUp(id, generation); }, Qt::QueuedConnection);
    });
    connect(process.get(), &TunnelProcess::ended, this, [this, id, generation] {
        QMetaObject::invokeMethod(this, [this, id, generation] { ended(id, generation); }, Qt::QueuedConnection);
    });
    run.process = process.get();
    retire(std::move(run.ownedProcess));
    run.ownedProcess = std::move(process);
    writePids();
    Base::Log::servers().notice("Tunnel {} starting, attempt {}", Base::pub(tunnel.name), run.attempt + 1);
    if (run.readiness) {
        m_environment.clock->cancel(*run.readiness);
        run.readiness.reset();
    }
    if (!remote)
        run.readiness = m_environment.clock->schedule(readinessInterval, [this, id, generation, port = tunnel.localPort] {
            pollReadiness(id, generation, port);
        });
}

void TunnelService::pollReadiness(const QUuid& id, int generation, qint64 port)
{
    const std::shared_ptr<Run> run = m_runs.value(id);
    if (!run || run->generation != generation)
        return;
    run->readiness.reset();
    if (!run->process || !run->process->isRunning())
        return;
    if (m_environment.isListening(port)) {
        markUp(id, generation);
        return;
    }
    run->readiness = m_environment.clock->schedule(readinessInterval, [this, id, generation, port] {
        pollReadiness(id, generation, port);
    });
}

void TunnelService::markUp(const QUuid& id, int generation)
{
    const std::shared_ptr<Run> run = m_runs.value(id);
    if (!run || run->generation != generation || run->upSince)
        return;
    run->upSince = m_environment.clock->now();
    setState(id, TunnelState::up(m_environment.now()));
    Base::Log::servers().notice("Tunnel up");
}

void TunnelService::ended(const QUuid& id, int generation)
{
    const std::shared_ptr<Run> run = m_runs.value(id);
    if (!run || run->generation != generation)
        return;
    if (run->readiness) {
        m_environment.clock->cancel(*run->readiness);
        run->readiness.reset();
    }
    run->process = nullptr;
    std::unique_ptr<TunnelProcess> gone = std::move(run->ownedProcess);
    if (gone)
        gone->disconnect(this);
    gone.reset();
    writePids();
    const std::optional<Tunnel> found = tunnel(id);
    if (!run->wantsRunning || !found)
        return;
    const TunnelFailure failure = TunnelFailure::classify(run->output->text());
    if (run->upSince && m_environment.clock->now() - *run->upSince >= upTimeThatResets)
        run->attempt = 0;
    if (failure.isRetryable()) {
        const int delay = TunnelBackoff::delay(run->attempt);
        ++run->attempt;
        setState(id, TunnelState::retrying(m_environment.now().addSecs(delay), failure.message));
        scheduleRetry(id, delay);
        return;
    }
    setState(id, TunnelState::failed(failure.tunnelText()));
    removeRun(id);
    Base::Log::servers().notice("Tunnel {} stopped for good: not retryable", Base::pub(found->name));
}

void TunnelService::scheduleRetry(const QUuid& id, double delay)
{
    const std::shared_ptr<Run> run = m_runs.value(id);
    if (!run)
        return;
    if (run->retry)
        m_environment.clock->cancel(*run->retry);
    run->retry = m_environment.clock->schedule(delay, [this, id] { retryNow(id); });
}

void TunnelService::retryNow(const QUuid& id)
{
    const std::shared_ptr<Run> run = m_runs.value(id);
    if (!run || !run->wantsRunning)
        return;
    run->retry.reset();
    const std::optional<Tunnel> found = tunnel(id);
    if (!found)
        return;
    const std::optional<SSHServer> server = m_environment.serverLookup(found->serverID);
    if (!server) {
        // Said the way a start says it, rather than waiting for ever.
        setState(id, TunnelState::failed(QStringLiteral("Its server is no longer in the list.")));
        removeRun(id);
        return;
    }
    launch(*found, *server, *run);
}

void TunnelService::retryWaitingNow()
{
    for (auto it = m_states.begin(); it != m_states.end(); ++it) {
        if (it->kind == TunnelState::Kind::retrying && m_runs.contains(it.key()))
            scheduleRetry(it.key(), retryAfterRecovery);
    }
}

void TunnelService::writePids()
{
    QList<RecordedProcess> records;
    for (const std::shared_ptr<Run>& run : std::as_const(m_runs)) {
        if (run->process && run->process->isRunning())
            records.append(RecordedProcess{run->process->pid(), run->process->arguments()});
    }
    m_pidFile->write(records);
}

void TunnelService::sweepOrphans()
{
    m_pidFile->sweep(m_environment.endLeftover, "Stopped a tunnel left running by an earlier launch");
}

void TunnelService::startAutomatic()
{
    sweepOrphans();
    const QList<Tunnel> snapshot = m_tunnels;
    for (const Tunnel& tunnel : snapshot) {
        if (tunnel.startsAtLaunch)
            start(tunnel.id);
    }
}

void TunnelService::stopAll()
{
    for (const QUuid& id : m_runs.keys())
        stop(id);
    // Whatever ignored SIGTERM is killed and reaped as it is dropped.
    m_exiting->waitAll(1000);
    m_pidFile->remove();
}

bool TunnelService::endLeftoverProcess(const RecordedProcess& record)
{
    return Base::ProcessSignal::sendIfStill(
        record.pid, SIGTERM, [&record](const QStringList& arguments) { return record.matches(arguments); }, 500);
}

bool TunnelService::isListeningOnLoopbackPort(qint64 port)
{
    if (port < 1 || port > 65535)
        return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool inUse = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno == EADDRINUSE;
    ::close(fd);
    return inUse;
}

} // namespace Features::Servers
