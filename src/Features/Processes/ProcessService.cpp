#include "Features/Processes/ProcessService.h"

#include "Features/Processes/GpuBusy.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Features/Processes/ProcessTreeQuit.h"

#include <QHash>

#include <cmath>
#include <csignal>
#include <cstring>

namespace Features::Processes {

namespace {

// Below this the counters moved too little for a rate to mean anything.
constexpr double shortestMeasuredInterval = 0.05;
constexpr double relaunchWaitSeconds = 20;
constexpr int ancestorLimit = 24;

const char* actionName(ProcessService::Action action)
{
    switch (action) {
    case ProcessService::Action::quit:
        return "quit";
    case ProcessService::Action::forceQuit:
        return "forceQuit";
    case ProcessService::Action::suspend:
        return "suspend";
    case ProcessService::Action::resume:
        return "resume";
    }
    return "";
}

int signalOf(ProcessService::Action action)
{
    switch (action) {
    case ProcessService::Action::quit:
        return SIGTERM;
    case ProcessService::Action::forceQuit:
        return SIGKILL;
    case ProcessService::Action::suspend:
        return SIGSTOP;
    case ProcessService::Action::resume:
        return SIGCONT;
    }
    return 0;
}

// Δ/elapsed when the counter did not go back, else nothing.
std::optional<double> rateOf(std::optional<quint64> now, std::optional<quint64> before, double elapsed)
{
    if (!now || !before || *now < *before)
        return std::nullopt;
    return double(*now - *before) / elapsed;
}

bool nothingToAsk(const Platform::RunningApplication& application)
{
    return application.windows.isEmpty() && !application.identifier;
}

} // namespace

ProcessService::ProcessService(Environment environment)
    : m_environment(std::move(environment))
    , m_poll(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.processes.poll")))
{
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ProcessService::refresh);
}

ProcessService::~ProcessService()
{
    m_poll->cancel();
    m_poll->run([stopSampling = m_environment.stopSampling] { stopSampling(); });
}

bool ProcessService::isSampling() const
{
    return m_poll->isBusy();
}

void ProcessService::start(double interval)
{
    // The kept records stay open from one start to the next: the pages that
    // sample follow each other.
    m_timer.stop();
    m_poll->cancel();
    m_baseline = {};
    m_strain.reset();
    refresh();
    m_timer.start(int(std::lround(std::max(interval, 0.1) * 1000)));
}

void ProcessService::stop()
{
    const bool hadSample = m_strain.has_value() || !m_processes.isEmpty();
    m_timer.stop();
    m_poll->cancel();
    m_poll->run([stopSampling = m_environment.stopSampling] { stopSampling(); });
    // Nothing waits for the closing: the next sample queues behind it.
    m_poll->cancel();
    m_baseline = {};
    m_strain.reset();
    // The list serves only a page in view; the next start samples afresh.
    m_processes = {};
    if (hadSample)
        emit processesChanged();
}

void ProcessService::refresh()
{
    if (m_poll->isBusy())
        return;
    m_poll->run(
        [sample = m_environment.sample, network = m_environment.network, now = m_environment.now,
         gpuClients = m_environment.gpuClients, gpuPid = m_gpuPid, baseline = m_baseline,
         applications = m_environment.applications(), ownUser = m_environment.ownUser] {
            Sample taken;
            taken.takenAt = now();
            taken.table = sample();
            taken.network = network();
            if (gpuPid > 0 && gpuClients) {
                taken.gpuPid = gpuPid;
                taken.gpu = gpuClients(gpuPid);
            }
            QList<RunningProcess> built = build(taken, baseline, applications, ownUser);
            return std::pair{std::move(taken), std::move(built)};
        },
        [this](std::pair<Sample, QList<RunningProcess>> result) {
            deliver(std::move(result.first), std::move(result.second));
        });
}

void ProcessService::deliver(Sample sample, QList<RunningProcess> processes)
{
    const bool hadSample = m_baseline.countersAt > 0;
    m_baseline.counters = std::move(sample.table.counters);
    m_baseline.countersAt = sample.takenAt;
    m_baseline.gpuPid = sample.gpuPid;
    m_baseline.gpu = std::move(sample.gpu);
    m_baseline.gpuAt = sample.takenAt;
    if (sample.network) {
        m_baseline.network = std::move(*sample.network);
        m_baseline.networkAt = sample.takenAt;
        m_showsNetwork = true;
    }
    m_processes = std::move(processes);
    m_strain = hadSample ? std::optional(SystemStrain::from(m_processes)) : std::nullopt;
    emit processesChanged();
}

QList<RunningProcess> ProcessService::build(const Sample& sample, const Baseline& baseline,
                                            const QList<Platform::RunningApplication>& applications, quint32 ownUser)
{
    QHash<qint32, const Platform::RunningApplication*> applicationByPid;
    for (const Platform::RunningApplication& application : applications)
        if (application.pid > 0 && !applicationByPid.contains(application.pid))
            applicationByPid.insert(application.pid, &application);
    const double elapsed = baseline.countersAt > 0 ? sample.takenAt - baseline.countersAt : 0;
    // Measured from the last reading that came, which a failed one leaves older.
    const double networkElapsed = baseline.networkAt > 0 ? sample.takenAt - baseline.networkAt : 0;

    QList<RunningProcess> processes;
    processes.reserve(sample.table.processes.size());
    for (const Platform::ProcessTable::Identity& identity : sample.table.processes) {
        RunningProcess process;
        process.id = identity.pid;
        process.parentPID = identity.parentPid;
        process.startedAt = identity.startedAt;
        process.startTicks = identity.startTicks;
        process.isSuspended = identity.isSuspended;
        process.executablePath = identity.executablePath;
        process.isOwnedByUser = identity.uid == ownUser;
        const Platform::RunningApplication* application = applicationByPid.value(identity.pid);
        process.name = application && application->name && !application->name->isEmpty() ? *application->name
                                                                                          : identity.shortName;
        if (application)
            process.desktopID = application->identifier;
        process.isApplication = application && application->isRegular;

        const auto counters = sample.table.counters.constFind(identity.pid);
        process.hasCounters = counters != sample.table.counters.cend();
        if (process.hasCounters)
            process.memoryBytes = counters->residentBytes;
        const auto before = baseline.counters.constFind(identity.pid);
        if (elapsed > shortestMeasuredInterval && process.hasCounters && before != baseline.counters.cend()
            && counters->cpuNanoseconds >= before->cpuNanoseconds) {
            const auto read = rateOf(counters->diskBytesRead, before->diskBytesRead, elapsed);
            const auto written = rateOf(counters->diskBytesWritten, before->diskBytesWritten, elapsed);
            const bool diskWentBack = (counters->diskBytesRead && before->diskBytesRead && !read)
                || (counters->diskBytesWritten && before->diskBytesWritten && !written);
            if (!diskWentBack) {
                process.cpuPercent = double(counters->cpuNanoseconds - before->cpuNanoseconds) / (elapsed * 1e9) * 100;
                process.diskReadBytesPerSecond = read.value_or(0);
                process.diskWriteBytesPerSecond = written.value_or(0);
            }
        }
        if (elapsed > shortestMeasuredInterval && networkElapsed > shortestMeasuredInterval && sample.network) {
            const auto now = sample.network->constFind(identity.pid);
            const auto then = baseline.network.constFind(identity.pid);
            if (now != sample.network->cend() && then != baseline.network.cend() && now->bytesIn >= then->bytesIn
                && now->bytesOut >= then->bytesOut) {
                process.downloadBytesPerSecond = double(now->bytesIn - then->bytesIn) / networkElapsed;
                process.uploadBytesPerSecond = double(now->bytesOut - then->bytesOut) / networkElapsed;
            }
        }
        if (process.id == sample.gpuPid && baseline.gpuPid == sample.gpuPid && baseline.gpuAt > 0)
            process.gpuPercent = GpuBusy::percent(baseline.gpu, sample.gpu, sample.takenAt - baseline.gpuAt);
        if (!(process.cpuPercent >= 0))
            process.cpuPercent = 0;
        processes.append(std::move(process));
    }
    return processes;
}

bool ProcessService::isStillTheSame(const RunningProcess& process) const
{
    const auto now = m_environment.identity(process.id);
    if (!now || now->first != process.startTicks)
        return false;
    return !process.executablePath || now->second == process.executablePath;
}

std::optional<Platform::RunningApplication> ProcessService::applicationOf(qint32 pid) const
{
    for (const Platform::RunningApplication& application : m_environment.applications())
        if (application.pid == pid)
            return application;
    return std::nullopt;
}

bool ProcessService::send(int signal, const RunningProcess& process)
{
    const Base::ProcessSignal::Sending sending =
        m_environment.signal(process.id, signal, [this, &process] { return isStillTheSame(process); });
    switch (sending.outcome) {
    case Base::ProcessSignal::Sending::Outcome::refused:
        return false;
    case Base::ProcessSignal::Sending::Outcome::failed:
        setLastError(QStringLiteral("Could not signal ") + process.name + QStringLiteral(": ")
                     + QString::fromLocal8Bit(std::strerror(sending.error)));
        Base::Log::processes().error("signal to {} failed: {}", Base::pub(process.id), Base::pub(sending.error));
        return true;
    case Base::ProcessSignal::Sending::Outcome::sent:
        setLastError(std::nullopt);
        return true;
    }
    return false;
}

void ProcessService::perform(Action action, const RunningProcess& process)
{
    const bool own = process.id == m_environment.ownPid;
    if (!process.isOwnedByUser || (own && action != Action::resume)
        || (action == Action::suspend && process.isSuspended) || (action == Action::resume && !process.isSuspended))
        return;
    const QString gone = process.name + QStringLiteral(" is no longer running, so nothing was sent.");
    const auto application = applicationOf(process.id);
    if (action == Action::quit && application && application->isRegular) {
        if (!isStillTheSame(process))
            setLastError(gone);
        else if (nothingToAsk(*application))
            setLastError(process.name + QStringLiteral(" did not respond to Quit. Force Quit stops it."));
        else
            m_environment.askToQuit(*application);
    } else if (!send(signalOf(action), process)) {
        setLastError(gone);
    }
    Base::Log::processes().notice("{} {} ({})", Base::pub(actionName(action)), Base::pub(process.name),
                                  Base::pub(process.id));
    refresh();
}

void ProcessService::quitTree(const RunningProcess& root)
{
    const QList<RunningProcess> plan = ProcessTreeQuit::plan(root, m_processes, m_environment.ownPid);
    if (plan.isEmpty())
        return;
    int gone = 0;
    for (const RunningProcess& entry : plan) {
        const auto application = entry.id == root.id ? applicationOf(entry.id) : std::nullopt;
        if (application && application->isRegular) {
            if (!isStillTheSame(entry))
                ++gone;
            else if (nothingToAsk(*application))
                setLastError(root.name + QStringLiteral(" did not respond to Quit. Force Quit stops it."));
            else
                m_environment.askToQuit(*application);
        } else if (!send(SIGTERM, entry)) {
            ++gone;
        }
    }
    if (gone > 0)
        setLastError(QString::number(gone) + QStringLiteral(" of them had already gone, so nothing was sent to those."));
    Base::Log::processes().notice("Quit tree of {} processes, {} gone", Base::pub(plan.size()), Base::pub(gone));
    refresh();
}

void ProcessService::relaunch(const RunningProcess& process)
{
    const auto application = applicationOf(process.id);
    if (!process.isApplication || !process.isOwnedByUser || process.id == m_environment.ownPid
        || !isStillTheSame(process) || !application) {
        setLastError(process.name + QStringLiteral(" is no longer running, so it was not relaunched."));
        return;
    }
    if (process.executablePath && process.executablePath->endsWith(QLatin1String(" (deleted)"))) {
        setLastError(process.name + QStringLiteral(" was replaced on disk while running, so it was not relaunched."));
        return;
    }
    if (!application->entryFile) {
        setLastError(process.name + QStringLiteral(" has no desktop entry to start it from, so it was not relaunched."));
        return;
    }
    if (nothingToAsk(*application)) {
        setLastError(process.name + QStringLiteral(" did not respond to Quit, so it was not relaunched."));
        return;
    }
    const QString entryFile = *application->entryFile;
    const QString name = process.name;
    // Watched from before the request, so a quick exit is not missed.
    m_environment.waitForExit(process.id, relaunchWaitSeconds, [this, entryFile, name](bool ended) {
        if (!ended) {
            setLastError(name + QStringLiteral(" did not quit within 20 seconds, so it was not opened again."));
            return;
        }
        if (const Base::Result<void> launched = m_environment.launch(entryFile); !launched) {
            setLastError(name + QStringLiteral(" quit but did not open again: ") + launched.error());
            return;
        }
        Base::Log::processes().notice("Relaunched {}", Base::pub(name));
        refresh();
    });
    m_environment.askToQuit(*application);
}

QList<RunningProcess> ProcessService::ancestors(const RunningProcess& process) const
{
    QList<RunningProcess> chain;
    qint32 parent = process.parentPID;
    while (parent > 0 && chain.size() < ancestorLimit) {
        const auto found = std::find_if(m_processes.cbegin(), m_processes.cend(),
                                        [parent](const RunningProcess& p) { return p.id == parent; });
        if (found == m_processes.cend())
            break;
        chain.append(*found);
        parent = found->parentPID;
    }
    return chain;
}

QList<RunningProcess> ProcessService::children(const RunningProcess& process) const
{
    QList<RunningProcess> result;
    for (const RunningProcess& candidate : m_processes)
        if (candidate.parentPID == process.id)
            result.append(candidate);
    return result;
}

void ProcessService::setLastError(std::optional<QString> error)
{
    if (error == m_lastError)
        return;
    m_lastError = std::move(error);
    emit lastErrorChanged();
}

} // namespace Features::Processes
