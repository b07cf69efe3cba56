#include "Platform/Hardware/Processes/ProcProcessTable.h"

#include "Platform/Hardware/GPU/ProcDrmClients.h"

#include "Platform/Hardware/Processes/ProcessRecordFields.h"
#include "Platform/Hardware/Processes/ProcessStatLine.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <time.h>
#include <sys/resource.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

// Four records kept per process, and room for everything else the
// application has open.
constexpr size_t keptRecordsPerProcess = 4;
constexpr size_t descriptorsBesideTheTable = 512;
constexpr qsizetype recordFirstBuffer = 4096;
constexpr qsizetype recordCap = 64 * 1024;
// Records kept while a process is idle are read again once in this many
// samples, each process in its own turn so that no sample reads them all.
constexpr quint64 rereadSamples = 5;

double bootTimeOf(const QByteArray& procRoot)
{
    QFile file(QFile::decodeName(procRoot + "/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = file.readAll();
    const qsizetype at = text.indexOf("\nbtime ");
    if (at < 0)
        return 0;
    const qsizetype end = text.indexOf('\n', at + 1);
    bool ok = false;
    const qint64 seconds = text.mid(at + 7, end < 0 ? -1 : end - at - 7).trimmed().toLongLong(&ok);
    return ok && seconds > 0 ? double(seconds) : 0;
}

ProcProcessTable::Clock systemClock(const QByteArray& procRoot)
{
    const long ticks = ::sysconf(_SC_CLK_TCK);
    const long page = ::sysconf(_SC_PAGESIZE);
    return {quint64(ticks > 0 ? ticks : 100), bootTimeOf(procRoot), quint64(page > 0 ? page : 4096)};
}

} // namespace

ProcProcessTable::ProcProcessTable()
    : ProcProcessTable(QStringLiteral("/proc"), systemClock("/proc"))
{
}

ProcProcessTable::ProcProcessTable(QString procRoot, Clock clock)
    : m_procRoot(QFile::encodeName(procRoot))
    , m_clock(clock)
    , m_listing(m_procRoot)
{
}

ProcProcessTable::~ProcProcessTable() = default;

void ProcProcessTable::stop()
{
    // The records, their buckets and the read buffer go with the sampling.
    decltype(m_kept)().swap(m_kept);
    m_listing.clear();
    m_buffer = {};
    m_filled = 0;
}

void ProcProcessTable::allowOpenFiles(size_t processes)
{
    if (m_keepsOpen && processes <= m_openFilesFor)
        return;
    const size_t needed = processes * keptRecordsPerProcess + descriptorsBesideTheTable;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        m_keepsOpen = false;
        return;
    }
    // Qt waits on descriptors with poll(), never select(), so numbers above
    // FD_SETSIZE are safe here.
    if (limit.rlim_cur < needed && limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = std::min<rlim_t>(limit.rlim_max, std::max<rlim_t>(needed * 2, limit.rlim_cur));
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    // Past the limit each record is opened, read and closed at every sample.
    m_keepsOpen = limit.rlim_cur >= needed;
    m_openFilesFor = m_keepsOpen ? (limit.rlim_cur - descriptorsBesideTheTable) / keptRecordsPerProcess : 0;
}

bool ProcProcessTable::open(Base::FileDescriptor& file, qint32 pid, const char* name) const
{
    const QByteArray path = m_procRoot + '/' + QByteArray::number(pid) + '/' + name;
    file.reset(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    return file.isValid();
}

bool ProcProcessTable::read(Base::FileDescriptor& file, qint32 pid, const char* name)
{
    if (!file.isValid() && !open(file, pid, name))
        return false;
    if (m_buffer.size() < recordFirstBuffer)
        m_buffer.resize(recordFirstBuffer);
    qsizetype filled = 0;
    for (;;) {
        const qsizetype room = m_buffer.size() - filled;
        const ssize_t got = ::pread(file.get(), m_buffer.data() + filled, size_t(room), off_t(filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // ESRCH: the process this handle was opened for has exited.
            file.reset();
            return false;
        }
        filled += got;
        // These records are made whole at each read, so one that leaves
        // room has ended: no second read to learn so.
        if (got < room || m_buffer.size() >= recordCap)
            break;
        m_buffer.resize(std::min(recordCap, m_buffer.size() * 2));
    }
    m_filled = filled;
    if (!m_keepsOpen)
        file.reset();
    return filled > 0;
}

void ProcProcessTable::learnIdentity(Kept& kept, qint32 pid)
{
    const QByteArray folder = m_procRoot + '/' + QByteArray::number(pid);
    Base::FileDescriptor status;
    kept.hasUser = false;
    if (read(status, pid, "status"))
        if (const auto user = ProcessRecordFields::effectiveUser(lastRecord())) {
            kept.uid = *user;
            kept.hasUser = true;
        }
    char target[4096];
    const ssize_t length = ::readlink((folder + "/exe").constData(), target, sizeof target);
    kept.executablePath = length > 0 ? std::optional(QFile::decodeName(QByteArray(target, length))) : std::nullopt;
}

void ProcProcessTable::readStorage(Kept& record, qint32 pid, quint64 cpuTicks, const quint64* runtime)
{
    // Storage is counted in the process's own calls, which take processor
    // time: while that stands still (most processes, most of the time) the
    // counts are kept. A run time in nanoseconds tells so exactly; clock
    // ticks do not, since a little work may not reach a whole tick, so
    // without one the counts are read again at least every few samples.
    const bool idle = record.storage
        && (runtime ? record.storageRuntime == *runtime
                    : cpuTicks == record.storageCpuTicks && !isRereadTurn(pid));
    if (record.ioRefused || idle)
        return;
    // Another user's io record refuses us at open; it is not asked again.
    const bool opening = !record.io.isValid();
    if (read(record.io, pid, "io")) {
        if (const auto storage = ProcessRecordFields::storageBytes(lastRecord())) {
            record.storage = ProcessRecordFields::StorageBytes{storage->read, storage->written};
            record.storageCpuTicks = cpuTicks;
            record.storageRuntime = runtime ? std::optional(*runtime) : std::nullopt;
        }
    } else if (opening && m_keepsOpen) {
        record.ioRefused = true;
    }
}

bool ProcProcessTable::isRereadTurn(qint32 pid) const
{
    return (m_sample + quint64(pid)) % rereadSamples == 0;
}

std::optional<quint64> ProcProcessTable::readRuntime(Kept& record, qint32 pid, bool isNew)
{
    if (!m_keepsOpen)
        return std::nullopt;
    // A pid not handed out since the listing before still names the process
    // it named then, or none; a new record has no process before to mistake
    // for another. Either has its processor clock (all its threads, in
    // nanoseconds) read without a file.
    // A kernel that keeps the clock from us leaves schedstat to be read.
    if (!record.clockRefused && (isNew ? m_listing.isOwnProc() : m_listing.isSettled(pid))) {
        const std::optional<quint64> clock = readProcessorClock(record, pid);
        if (clock || !record.clockRefused)
            return clock;
    }
    if (record.scheduleRefused)
        return std::nullopt;
    const bool opening = !record.schedule.isValid();
    if (!read(record.schedule, pid, "schedstat")) {
        // Without scheduler statistics in this kernel it is not asked again.
        record.scheduleRefused = opening;
        return std::nullopt;
    }
    const QByteArrayView line = lastRecord();
    const qsizetype space = line.indexOf(' ');
    return ProcessRecordFields::wholeNumber(space < 0 ? line : line.first(space));
}

std::optional<quint64> ProcProcessTable::readProcessorClock(Kept& record, qint32 pid)
{
    if (!record.clock) {
        clockid_t clock = 0;
        const int refused = ::clock_getcpuclockid(pid, &clock);
        record.clockRefused = refused != 0 && refused != ESRCH;
        if (refused != 0)
            return std::nullopt;
        record.clock = clock;
    }
    timespec time{};
    if (::clock_gettime(*record.clock, &time) != 0)
        return std::nullopt;
    return quint64(time.tv_sec) * 1'000'000'000u + quint64(time.tv_nsec);
}

std::optional<quint64> ProcProcessTable::readResidentPages(Kept& record, qint32 pid)
{
    if (!read(record.resident, pid, "statm"))
        return std::nullopt;
    return ProcessRecordFields::residentPages(lastRecord());
}

std::optional<ProcessStatLine::Summary> ProcProcessTable::readStat(Kept& record, qint32 pid, bool isNew, bool& restarted)
{
    restarted = false;
    std::optional<ProcessStatLine::Summary> stat;
    if (read(record.stat, pid, "stat"))
        stat = ProcessStatLine::summary(lastRecord());
    if (!isNew && (!stat || stat->startTime != record.startTicks)) {
        // The kept handle's process has exited; whoever has the pid now is read afresh.
        record = Kept{};
        restarted = true;
        stat.reset();
        if (read(record.stat, pid, "stat"))
            stat = ProcessStatLine::summary(lastRecord());
    }
    return stat;
}

ProcessTable::Snapshot ProcProcessTable::snapshot()
{
    const std::vector<qint32>& pids = m_listing.list();
    const bool listedWhole = m_listing.isWhole();
    // Those found gone in this sample, ascending.
    std::vector<qint32> gone;
    allowOpenFiles(pids.size());
    ++m_sample;
    Snapshot result;
    result.processes.reserve(qsizetype(pids.size()));
    result.counters.reserve(qsizetype(pids.size()));

    for (qint32 pid : pids) {
        const auto [found, isNew] = m_kept.try_emplace(pid);
        Kept& record = found->second;
        // A process of one thread whose thread has not run has the same stat,
        // but for its parent, which changes when the parent exits, and its
        // resident memory, which reclaim can shrink without it: the stat is
        // read again when the parent has gone, the resident pages every few
        // samples. The run time is read before the stat, so a kept stat is
        // never older than it; a process first seen has it read too, since
        // it may well have one thread, so that the next sample is warm.
        // A parent taken on trust from a listing in part is known to stay
        // only once its own records read in this sample, so only below the pid.
        const bool oneThread = record.lastStat && record.lastStat->threads == 1;
        const std::optional<quint64> runtime = oneThread || isNew ? readRuntime(record, pid, isNew) : std::nullopt;
        const qint32 parent = record.lastStat ? record.lastStat->parentId : 0;
        const bool parentStays = parent == 0
            || (std::binary_search(pids.cbegin(), pids.cend(), parent)
                && (parent < pid ? !std::binary_search(gone.cbegin(), gone.cend(), parent) : listedWhole));
        const bool stoodStill = runtime && runtime == record.runtime && record.lastStat && parentStays;
        const std::optional<quint64> resident =
            stoodStill && isRereadTurn(pid) ? readResidentPages(record, pid) : std::nullopt;
        // The kept stat is the one its identity was learnt from or checked against.
        const ProcessStatLine::Summary* stat = nullptr;
        bool restarted = false;
        if (stoodStill && (resident || !isRereadTurn(pid))) {
            if (resident)
                record.lastStat->residentPages = *resident;
            stat = &*record.lastStat;
        } else {
            std::optional<ProcessStatLine::Summary> read = readStat(record, pid, isNew, restarted);
            if (!read) {
                gone.push_back(pid);
                continue;
            }
            record.lastStat = std::move(read);
            stat = &*record.lastStat;
            // The run time of a record started afresh (another process took
            // the pid) was the one before's.
            record.runtime = restarted ? std::nullopt : runtime;
            if (!record.learned || stat->command != record.command) {
                record.learned = true;
                record.startTicks = stat->startTime;
                record.command = stat->command;
                record.name = QString::fromUtf8(stat->command);
                learnIdentity(record, pid);
            }
            // Opened with the rest, so that its first turn finds it open.
            if ((isNew || restarted) && stat->threads == 1 && m_keepsOpen)
                open(record.resident, pid, "statm");
        }
        if (!record.hasUser)
            continue;
        record.seenIn = m_sample;

        result.processes.append({pid, record.name, stat->parentId, record.uid, stat->startTime,
                                 m_clock.bootTime + double(stat->startTime) / double(m_clock.ticksPerSecond),
                                 stat->state == 'T', record.executablePath});
        Counters counters;
        counters.cpuNanoseconds = ProcessStatLine::nanoseconds(stat->cpuTicks, m_clock.ticksPerSecond).value_or(0);
        counters.residentBytes = stat->residentPages * m_clock.pageSize;
        readStorage(record, pid, stat->cpuTicks, runtime && !restarted ? &*runtime : nullptr);
        if (record.storage) {
            counters.diskBytesRead = record.storage->read;
            counters.diskBytesWritten = record.storage->written;
        }
        result.counters.insert(pid, counters);
    }
    // Processes that have gone, and those that could not be read, let go of their handles.
    std::erase_if(m_kept, [this](const auto& entry) { return entry.second.seenIn != m_sample; });
    m_listing.forget(gone);
    return result;
}

QList<DrmClientTimes> ProcProcessTable::gpuClients(qint32 pid)
{
    return ProcDrmClients::of(m_procRoot, pid);
}

} // namespace Platform::Linux
