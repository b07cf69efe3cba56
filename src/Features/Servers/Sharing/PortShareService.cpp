#include "Features/Servers/Sharing/PortShareService.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Features/Servers/ExitingProcesses.h"
#include "Features/Servers/OutputTail.h"
#include "Features/Servers/ProcessRecordFile.h"
#include "Features/Servers/RecordedProcess.h"
#include "Features/Servers/Sharing/ShareAddressParser.h"
#include "Features/Servers/Sharing/ShareCommand.h"
#include "Features/Servers/TunnelBackoff.h"
#include "Features/Servers/TunnelFailure.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::Servers {

namespace {

constexpr int mostActiveShares = 3;
constexpr int endedSharesKept = 3;
constexpr int ticksPerPortCheck = 5;
constexpr double tickInterval = 1.0;

} // namespace

struct PortShareService::Run {
    TunnelProcess* process = nullptr; // the current attempt's, owned below
    std::unique_ptr<TunnelProcess> ownedProcess;
    std::shared_ptr<OutputTail> errors = std::make_shared<OutputTail>();
    int generation = 0;
    int attempt = 0;
    std::optional<int> deadline;
    std::optional<int> retry;
    std::optional<double> missingSince;
};

PortShareService::PortShareService(Environment environment)
    : m_environment(std::move(environment))
    , m_pidFile(std::make_unique<ProcessRecordFile>(m_environment.directory, QStringLiteral("shares.pids.json"),
                                                   "Share pid file unreadable: {}"))
    , m_exiting(std::make_unique<ExitingProcesses>())
    , m_portCheck(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.shares.ports")))
{
    m_pidFile->setNow(m_environment.now);
}

PortShareService::~PortShareService()
{
    for (const std::shared_ptr<Run>& run : std::as_const(m_runs)) {
        if (run->deadline)
            m_environment.clock->cancel(*run->deadline);
        if (run->retry)
            m_environment.clock->cancel(*run->retry);
    }
    if (m_ticker)
        m_environment.clock->cancel(*m_ticker);
}

bool PortShareService::isCheckingPorts() const
{
    return m_portCheck->isBusy();
}

QString PortShareService::pidFilePath() const
{
    return m_pidFile->path();
}

QString PortShareService::knownHostsPath() const
{
    return m_environment.directory + QStringLiteral("/share-known-hosts");
}

PortShare* PortShareService::share(const QUuid& id)
{
    for (PortShare& share : m_shares) {
        if (share.id == id)
            return &share;
    }
    return nullptr;
}

QList<PortShare> PortShareService::active() const
{
    QList<PortShare> running;
    for (const PortShare& share : m_shares) {
        if (share.state.isActive())
            running.append(share);
    }
    return running;
}

std::optional<ShareRefusal> PortShareService::refusal(int port) const
{
    if (port < 1 || port > 65535)
        return ShareRefusal{ShareRefusal::Kind::outOfRange, 0};
    const QList<PortShare> running = active();
    for (const PortShare& share : running) {
        if (share.port == port)
            return ShareRefusal{ShareRefusal::Kind::alreadyShared, port};
    }
    if (running.size() >= mostActiveShares)
        return ShareRefusal{ShareRefusal::Kind::tooMany, 0};
    return std::nullopt;
}

void PortShareService::begin(const ShareRequest& request)
{
    const QDateTime start = m_environment.now();
    PortShare share{
        .id = QUuid::createUuid(),
        .port = request.port,
        .provider = request.provider,
        .length = request.length,
        .listener = request.listener,
        .state = ShareState::connecting(),
        .address = std::nullopt,
        .addressChangedAt = std::nullopt,
        .startedAt = start,
        .endsAt = std::nullopt,
    };
    if (const std::optional<qint64> duration = ShareLengths::duration(request.length))
        share.endsAt = start.addSecs(*duration);
    m_shares.removeIf([&request](const PortShare& other) {
        return !other.state.isActive() && other.port == request.port;
    });
    m_shares.append(share);
    m_runs.insert(share.id, std::make_shared<Run>());
    emit sharesChanged();
    startWatching();
    launch(share.id);
}

void PortShareService::prepareKnownHosts()
{
    Base::ApplicationSupport::createPrivateFolder(m_environment.directory);
    const QByteArray path = QFile::encodeName(knownHostsPath());
    // Owner-only from the moment it exists; an existing file is only narrowed.
    const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file >= 0)
        ::close(file);
    else
        ::chmod(path.constData(), 0600);
}

void PortShareService::launch(const QUuid& id)
{
    PortShare* found = share(id);
    const std::shared_ptr<Run> run = m_runs.value(id);
    if (!found || !run)
        return;
    prepareKnownHosts();
    const ShareRelay& relay = m_environment.relays.of(found->provider);
    const std::optional<QStringList> arguments = ShareCommand::arguments(found->port, relay, knownHostsPath());
    if (!arguments) {
        finish(id, ShareEnding::failed(QStringLiteral("The share could not be set up.")), true);
        return;
    }
    const int generation = ++run->generation;
    run->errors = std::make_shared<OutputTail>();
    found->state = ShareState::connecting();
    emit sharesChanged();
    std::unique_ptr<TunnelProcess> process = m_environment.startProcess(m_environment.executable, *arguments);
    if (!process) {
        finish(id, ShareEnding::failed(QStringLiteral("ssh could not be started.")), true);
        return;
    }
    // Each stream has its own unfinished line; only a chunk's first address counts.
    auto outputReader = std::make_shared<ShareAddressParser>(relay);
    auto errorReader = std::make_shared<ShareAddressParser>(relay);
    const auto handOn = [this, id, generation](const QList<QUrl>& addresses) {
        if (!addresses.isEmpty())
            QMetaObject::invokeMethod(this, [this, id, generation, address = addresses.first()] {
                addressFound(id, generation, address);
            }, Qt::QueuedConnection);
    };
    connect(process.get(), &TunnelProcess::output, this, [outputReader, handOn](const QByteArray& bytes) {
        handOn(outputReader->feed(bytes));
    });
    connect(process.get(), &TunnelProcess::errorOutput, this,
            [errorReader, errors = run->errors, handOn](const QByteArray& bytes) {
                errors->append(bytes);
                handOn(errorReader->feed(bytes));
            });
    connect(process.get(), &TunnelProcess::ended, this, [this, id, generation] {
        QMetaObject::invokeMethod(this, [this, id, generation] { exited(id, generation); }, Qt::QueuedConnection);
    });
    run->process = process.get();
    m_exiting->retire(std::move(run->ownedProcess));
    run->ownedProcess = std::move(process);
    writePids();
    Base::Log::servers().notice("Share through {} starting, attempt {}", Base::pub(relay.displayName),
                                Base::pub(run->attempt + 1));
    if (run->deadline)
        m_environment.clock->cancel(*run->deadline);
    run->deadline = m_environment.clock->schedule(m_environment.addressDeadline, [this, id, generation] {
        deadlinePassed(id, generation);
    });
}

void PortShareService::addressFound(const QUuid& id, int generation, const QUrl& address)
{
    const std::shared_ptr<Run> run = m_runs.value(id);
    PortShare* found = share(id);
    if (!run || run->generation != generation || !found)
        return;
    if (run->deadline) {
        m_environment.clock->cancel(*run->deadline);
        run->deadline.reset();
    }
    const QString relay = m_environment.relays.of(found->provider).displayName;
    if (!found->address) {
        found->address = address;
        found->state = ShareState::up(m_environment.now());
        emit sharesChanged();
        Base::Log::servers().notice("Share through {} is up", Base::pub(relay));
        tell({ShareEvent::Kind::up, *found, {}});
        return;
    }
    if (*found->address == address) {
        if (found->state.kind == ShareState::Kind::up)
            return;
        run->attempt = 0;
        found->state = ShareState::up(m_environment.now());
        emit sharesChanged();
        return;
    }
    found->address = address;
    found->addressChangedAt = m_environment.now();
    found->state = ShareState::up(m_environment.now());
    emit sharesChanged();
    Base::Log::servers().notice("Share through {} was given a different address", Base::pub(relay));
    tell({ShareEvent::Kind::addressChanged, *found, {}});
}

void PortShareService::deadlinePassed(const QUuid& id, int generation)
{
    const std::shared_ptr<Run> run = m_runs.value(id);
    const PortShare* found = share(id);
    if (!run || run->generation != generation || !found)
        return;
    run->deadline.reset();
    if (found->state.kind == ShareState::Kind::up)
        return;
    if (!found->address || found->provider == ShareProvider::anonymousRelay) {
        finish(id, ShareEnding::of(ShareEnding::Kind::noAnswer), true);
        return;
    }
    // A keyed share coming back: its ssh ends, and the exit tries again.
    if (run->process)
        run->process->terminate();
}

void PortShareService::exited(const QUuid& id, int generation)
{
    const std::shared_ptr<Run> run = m_runs.value(id);
    PortShare* found = share(id);
    if (!run || run->generation != generation || !found)
        return;
    run->process = nullptr;
    run->ownedProcess.reset();
    if (run->deadline) {
        m_environment.clock->cancel(*run->deadline);
        run->deadline.reset();
    }
    writePids();
    const TunnelFailure failure = TunnelFailure::classify(run->errors->text());
    const ShareRelay& relay = m_environment.relays.of(found->provider);
    const bool carriesWords = failure.kind == TunnelFailure::Kind::network || failure.kind == TunnelFailure::Kind::other;
    if (!found->address || !carriesWords) {
        finish(id, ShareEnding::failed(ShareEnding::reason(failure, relay)), true);
        return;
    }
    if (found->provider == ShareProvider::anonymousRelay
        || (found->endsAt && *found->endsAt <= m_environment.now())) {
        finish(id, ShareEnding::of(ShareEnding::Kind::connectionDropped), true);
        return;
    }
    const int delay = TunnelBackoff::delay(run->attempt);
    ++run->attempt;
    found->state = ShareState::retrying(m_environment.now().addSecs(delay));
    emit sharesChanged();
    if (run->retry)
        m_environment.clock->cancel(*run->retry);
    run->retry = m_environment.clock->schedule(delay, [this, id, generation] {
        const std::shared_ptr<Run> current = m_runs.value(id);
        if (!current || current->generation != generation)
            return;
        current->retry.reset();
        launch(id);
    });
}

void PortShareService::finish(const QUuid& id, const ShareEnding& ending, bool tellListener)
{
    const std::shared_ptr<Run> run = m_runs.value(id);
    if (!run)
        return;
    ++run->generation;
    if (run->deadline)
        m_environment.clock->cancel(*run->deadline);
    if (run->retry)
        m_environment.clock->cancel(*run->retry);
    run->process = nullptr;
    m_exiting->retire(std::move(run->ownedProcess));
    m_runs.remove(id);
    writePids();
    if (m_runs.isEmpty())
        stopWatching();
    PortShare* found = share(id);
    if (!found)
        return;
    found->state = ShareState::ended(ending);
    Base::Log::servers().notice("Share through {} ended, {} still up",
                                Base::pub(m_environment.relays.of(found->provider).displayName),
                                Base::pub(qsizetype(m_runs.size())));
    const PortShare ended = *found;
    trimEnded();
    emit sharesChanged();
    if (tellListener)
        tell({ShareEvent::Kind::ended, ended, ending});
}

void PortShareService::trimEnded()
{
    qsizetype ended = 0;
    for (const PortShare& share : std::as_const(m_shares))
        ended += share.state.isActive() ? 0 : 1;
    if (ended <= endedSharesKept)
        return;
    qsizetype toDrop = ended - endedSharesKept;
    m_shares.removeIf([&toDrop](const PortShare& share) {
        if (share.state.isActive() || toDrop == 0)
            return false;
        --toDrop;
        return true;
    });
}

void PortShareService::tell(const ShareEvent& event)
{
    if (onEvent)
        onEvent(event);
}

void PortShareService::stop(const QUuid& id)
{
    finish(id, ShareEnding::of(ShareEnding::Kind::stopped), false);
    if (m_shares.removeIf([&id](const PortShare& share) { return share.id == id; }) > 0)
        emit sharesChanged();
}

void PortShareService::dismiss(const QUuid& id)
{
    if (m_shares.removeIf([&id](const PortShare& share) { return share.id == id && !share.state.isActive(); }) > 0)
        emit sharesChanged();
}

void PortShareService::startWatching()
{
    if (m_ticker)
        return;
    m_tickCount = 0;
    m_ticker = m_environment.clock->schedule(tickInterval, [this] { tick(); });
    emit watchingChanged(true);
}

void PortShareService::stopWatching()
{
    if (m_ticker) {
        m_environment.clock->cancel(*m_ticker);
        m_ticker.reset();
    }
    ++m_portCheckGeneration;
    m_portCheck->cancel();
    emit watchingChanged(false);
}

void PortShareService::tick()
{
    m_ticker = m_environment.clock->schedule(tickInterval, [this] { tick(); });
    const QDateTime now = m_environment.now();
    const QList<PortShare> snapshot = m_shares;
    for (const PortShare& share : snapshot) {
        if (share.state.isActive() && share.endsAt && *share.endsAt <= now)
            finish(share.id, ShareEnding::of(ShareEnding::Kind::expired), true);
    }
    if (m_ticker && ++m_tickCount % ticksPerPortCheck == 0)
        checkLocalPorts();
}

void PortShareService::checkLocalPorts()
{
    if (!listeningPorts || m_runs.isEmpty())
        return;
    const int generation = ++m_portCheckGeneration;
    m_portCheck->run([hook = listeningPorts] { return hook(); }, [this, generation](QSet<int> listening) {
        if (generation == m_portCheckGeneration)
            judgeLocalPorts(listening, m_environment.clock->now());
    });
}

void PortShareService::judgeLocalPorts(const QSet<int>& listening, double now)
{
    for (const PortShare& share : active()) {
        const std::shared_ptr<Run> run = m_runs.value(share.id);
        if (!run)
            continue;
        if (listening.contains(share.port)) {
            run->missingSince.reset();
            continue;
        }
        if (!run->missingSince)
            run->missingSince = now;
        if (now - *run->missingSince >= m_environment.localPortGrace)
            finish(share.id, ShareEnding::localPortClosed(share.port), true);
    }
}

void PortShareService::endForSleep()
{
    for (const QUuid& id : m_runs.keys())
        finish(id, ShareEnding::of(ShareEnding::Kind::slept), true);
}

void PortShareService::stopAll()
{
    for (const QUuid& id : m_runs.keys())
        finish(id, ShareEnding::of(ShareEnding::Kind::quit), false);
    m_exiting->waitAll(1000);
    m_pidFile->remove();
}

void PortShareService::sweepOrphans()
{
    m_pidFile->sweep(m_environment.endLeftover, "Stopped a share left running by an earlier launch");
}

void PortShareService::writePids()
{
    QList<RecordedProcess> records;
    for (const std::shared_ptr<Run>& run : std::as_const(m_runs)) {
        if (run->process && run->process->isRunning())
            records.append(RecordedProcess{run->process->pid(), run->process->arguments()});
    }
    m_pidFile->write(records);
}

} // namespace Features::Servers
