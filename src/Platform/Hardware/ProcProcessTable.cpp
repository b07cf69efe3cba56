#include "Platform/Hardware/ProcProcessTable.h"

#include "Platform/Hardware/ProcessRecordFields.h"
#include "Platform/Hardware/ProcessStatLine.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

// Two records kept per process, and room for everything else the
// application has open.
constexpr size_t keptRecordsPerProcess = 2;
constexpr size_t descriptorsBesideTheTable = 512;
constexpr qsizetype recordCap = 16 * 1024;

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

bool isPidName(const char* name)
{
    if (*name < '1' || *name > '9')
        return false;
    for (const char* c = name; *c; ++c)
        if (*c < '0' || *c > '9')
            return false;
    return true;
}

} // namespace

ProcProcessTable::ProcProcessTable()
    : ProcProcessTable(QStringLiteral("/proc"), systemClock("/proc"))
{
}

ProcProcessTable::ProcProcessTable(QString procRoot, Clock clock)
    : m_procRoot(QFile::encodeName(procRoot))
    , m_clock(clock)
{
}

ProcProcessTable::~ProcProcessTable() = default;

void ProcProcessTable::stop()
{
    m_kept.clear();
}

QList<qint32> ProcProcessTable::listedPids() const
{
    QList<qint32> pids;
    DIR* folder = ::opendir(m_procRoot.constData());
    if (!folder)
        return pids;
    while (const dirent* entry = ::readdir(folder)) {
        if (!isPidName(entry->d_name))
            continue;
        bool ok = false;
        const qint32 pid = QByteArrayView(entry->d_name).toInt(&ok);
        if (ok && pid > 0)
            pids.append(pid);
    }
    ::closedir(folder);
    std::sort(pids.begin(), pids.end());
    return pids;
}

void ProcProcessTable::allowOpenFiles(size_t processes)
{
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
}

bool ProcProcessTable::read(Base::FileDescriptor& file, qint32 pid, const char* name)
{
    if (!file.isValid()) {
        const QByteArray path = m_procRoot + '/' + QByteArray::number(pid) + '/' + name;
        file.reset(::open(path.constData(), O_RDONLY | O_CLOEXEC));
        if (!file.isValid())
            return false;
    }
    qsizetype filled = 0;
    for (;;) {
        if (filled == m_buffer.size()) {
            if (filled >= recordCap)
                break;
            m_buffer.resize(std::min(recordCap, std::max<qsizetype>(1024, filled * 2)));
        }
        const ssize_t got = ::pread(file.get(), m_buffer.data() + filled, size_t(m_buffer.size() - filled), off_t(filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // ESRCH: the process this handle was opened for has exited.
            file.reset();
            return false;
        }
        if (got == 0)
            break;
        filled += got;
    }
    m_buffer.truncate(filled);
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
        if (const auto user = ProcessRecordFields::effectiveUser(m_buffer)) {
            kept.uid = *user;
            kept.hasUser = true;
        }
    char target[4096];
    const ssize_t length = ::readlink((folder + "/exe").constData(), target, sizeof target);
    kept.executablePath = length > 0 ? std::optional(QFile::decodeName(QByteArray(target, length))) : std::nullopt;
}

ProcessTable::Snapshot ProcProcessTable::snapshot()
{
    const QList<qint32> pids = listedPids();
    allowOpenFiles(size_t(pids.size()));
    Snapshot result;
    result.processes.reserve(pids.size());
    result.counters.reserve(pids.size());
    std::unordered_map<qint32, Kept> kept;
    kept.reserve(pids.size());

    for (qint32 pid : pids) {
        auto found = m_kept.find(pid);
        Kept record = found == m_kept.end() ? Kept{} : std::move(found->second);
        const bool known = found != m_kept.end();
        std::optional<ProcessStatLine::Summary> stat;
        if (read(record.stat, pid, "stat"))
            stat = ProcessStatLine::summary(m_buffer);
        if (known && (!stat || stat->startTime != record.startTicks)) {
            // The kept handle's process has exited; whoever has the pid now is read afresh.
            record = Kept{};
            stat.reset();
            if (read(record.stat, pid, "stat"))
                stat = ProcessStatLine::summary(m_buffer);
        }
        if (!stat)
            continue;
        if (!record.learned || stat->command != record.command) {
            record.learned = true;
            record.startTicks = stat->startTime;
            record.command = stat->command;
            record.name = QString::fromUtf8(stat->command);
            learnIdentity(record, pid);
        }
        if (!record.hasUser)
            continue;

        result.processes.append({pid, record.name, stat->parentId, record.uid, stat->startTime,
                                 m_clock.bootTime + double(stat->startTime) / double(m_clock.ticksPerSecond),
                                 stat->state == 'T', record.executablePath});
        {
                Counters counters;
                counters.cpuNanoseconds = ProcessStatLine::nanoseconds(stat->cpuTicks, m_clock.ticksPerSecond).value_or(0);
                counters.residentBytes = stat->residentPages * m_clock.pageSize;
                // Another user's io record refuses us at open; it is not asked again.
                const bool opening = !record.io.isValid();
                if (!record.ioRefused && read(record.io, pid, "io")) {
                    if (const auto storage = ProcessRecordFields::storageBytes(m_buffer)) {
                        counters.diskBytesRead = storage->read;
                        counters.diskBytesWritten = storage->written;
                    }
                } else if (opening && m_keepsOpen) {
                    record.ioRefused = true;
                }
                result.counters.insert(pid, counters);
            }
        kept.emplace(pid, std::move(record));
    }
    m_kept = std::move(kept);
    return result;
}

} // namespace Platform::Linux
