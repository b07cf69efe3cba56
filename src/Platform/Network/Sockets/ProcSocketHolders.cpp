#include "Platform/Network/Sockets/ProcSocketHolders.h"

#include "Base/Process/ProcessLookup.h"
#include "Base/Text/TextScan.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace Platform::Linux {

namespace {

constexpr quint16 defaultFirstEphemeralPort = 49152;
constexpr qsizetype mostKeptProcesses = 512;

QByteArray linkTarget(const char* path)
{
    char buffer[4096];
    const ssize_t length = ::readlink(path, buffer, sizeof buffer);
    return length > 0 ? QByteArray(buffer, qsizetype(length)) : QByteArray();
}

QByteArray linkTargetAt(int folder, const char* name)
{
    char buffer[64];
    const ssize_t length = ::readlinkat(folder, name, buffer, sizeof buffer);
    return length > 0 ? QByteArray(buffer, qsizetype(length)) : QByteArray();
}

// A kernel file of a few kilobytes at most, read whole.
std::optional<QByteArray> procRecord(const char* path, qsizetype cap = 65536)
{
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return std::nullopt;
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(file);
            return std::nullopt;
        }
        if (got == 0 || bytes.size() >= cap)
            break;
        bytes.append(buffer, qsizetype(got));
    }
    ::close(file);
    return bytes;
}

std::optional<qint32> processNumber(const char* name)
{
    qint32 pid = 0;
    if (*name == '\0')
        return std::nullopt;
    for (const char* at = name; *at; ++at) {
        if (*at < '0' || *at > '9' || pid > 100000000)
            return std::nullopt;
        pid = pid * 10 + (*at - '0');
    }
    return pid > 0 ? std::optional(pid) : std::nullopt;
}

QString programFromExecutable(QByteArray link)
{
    if (link.isEmpty())
        return QStringLiteral("?");
    if (link.endsWith(" (deleted)"))
        link.chop(10);
    return QFile::decodeName(link.mid(link.lastIndexOf('/') + 1));
}

} // namespace

ProcSocketHolders::ProcSocketHolders(const QString& procRoot) : m_root(QFile::encodeName(procRoot)) {}

std::optional<quint64> ProcSocketHolders::socketInode(QByteArrayView link)
{
    if (!link.startsWith("socket:[") || !link.endsWith(']') || link.size() < 10 || link.size() > 30)
        return std::nullopt;
    quint64 inode = 0;
    for (char digit : link.sliced(8, link.size() - 9)) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        inode = inode * 10 + quint64(digit - '0');
    }
    return inode;
}

std::optional<quint32> ProcSocketHolders::effectiveUserFromStatus(QByteArrayView status)
{
    std::optional<quint32> user;
    Base::TextScan::eachLine(status, [&](QByteArrayView line) {
        if (!line.startsWith("Uid:"))
            return true;
        const Base::TextScan::Words words = Base::TextScan::words(line);
        bool ok = false;
        const qulonglong value = Base::TextScan::wordAt(words, 2).toULongLong(&ok);
        if (ok && value <= 0xffffffffu)
            user = quint32(value);
        return false;
    });
    return user;
}

std::optional<quint64> ProcSocketHolders::startTimeFromStat(QByteArrayView stat)
{
    // The name in parentheses may hold spaces and parentheses of its own.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const Base::TextScan::Words words = Base::TextScan::words(stat.sliced(close + 1));
    bool ok = false;
    const quint64 start = Base::TextScan::wordAt(words, 19).toULongLong(&ok);
    return ok ? std::optional(start) : std::nullopt;
}

QByteArray ProcSocketHolders::processPath(qint32 pid, const char* name) const
{
    char path[96];
    std::snprintf(path, sizeof path, "/%d/%s", pid, name);
    return m_root + path;
}

std::optional<quint64> ProcSocketHolders::startTime(qint32 pid) const
{
    const std::optional<QByteArray> stat = procRecord(processPath(pid, "stat").constData(), 4096);
    return stat ? startTimeFromStat(*stat) : std::nullopt;
}

std::optional<SocketHolders::Holder> ProcSocketHolders::facts(qint32 pid)
{
    if (const auto now = m_factsNow.constFind(pid); now != m_factsNow.cend())
        return *now;
    const std::optional<quint64> start = startTime(pid);
    if (!start) {
        m_factsNow.insert(pid, std::nullopt);
        return std::nullopt;
    }
    const auto kept = m_processes.constFind(pid);
    if (kept != m_processes.cend() && kept->startTime == *start) {
        m_factsNow.insert(pid, *kept);
        return *kept;
    }
    Holder holder{pid, *start, programFromExecutable(linkTarget(processPath(pid, "exe").constData())), {}, {}};
    if (const auto status = procRecord(processPath(pid, "status").constData()))
        holder.effectiveUser = effectiveUserFromStatus(*status);
    if (const auto commandLine = procRecord(processPath(pid, "cmdline").constData(), 256 * 1024))
        holder.arguments = Base::ProcessLookup::argumentsFromCommandLine(*commandLine);
    m_processes.insert(pid, holder);
    m_factsNow.insert(pid, holder);
    return holder;
}

void ProcSocketHolders::scan(qint32 pid, QSet<quint64>& missing, QHash<quint64, Holder>& found, bool remember)
{
    // Another user's descriptors cannot be opened: those sockets stay unknown.
    const int folder = ::open(processPath(pid, "fd").constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    DIR* descriptors = ::fdopendir(folder);
    if (!descriptors) {
        ::close(folder);
        return;
    }
    while (const dirent* descriptor = ::readdir(descriptors)) {
        if (descriptor->d_name[0] == '.')
            continue;
        const std::optional<quint64> inode = socketInode(linkTargetAt(folder, descriptor->d_name));
        if (!inode || !missing.contains(*inode))
            continue;
        const std::optional<Holder> holder = facts(pid);
        if (!holder)
            break;
        found.insert(*inode, *holder);
        if (remember)
            m_places.insert(*inode, {pid, std::atoi(descriptor->d_name)});
        missing.remove(*inode);
    }
    ::closedir(descriptors);
}

void ProcSocketHolders::walk(QSet<quint64>& missing, QHash<quint64, Holder>& found, bool remember)
{
    DIR* processes = ::opendir(m_root.constData());
    if (!processes)
        return;
    while (!missing.isEmpty()) {
        const dirent* entry = ::readdir(processes);
        if (!entry)
            break;
        if (const std::optional<qint32> pid = processNumber(entry->d_name))
            scan(*pid, missing, found, remember);
    }
    ::closedir(processes);
}

std::optional<SocketHolders::Holder> ProcSocketHolders::holderOf(quint64 inode, const QList<qint32>& firstLookIn)
{
    std::lock_guard lock(m_lock);
    m_factsNow.clear();
    QSet<quint64> missing{inode};
    QHash<quint64, Holder> found;
    for (const qint32 pid : firstLookIn) {
        if (missing.isEmpty())
            break;
        scan(pid, missing, found, false);
    }
    if (!missing.isEmpty())
        walk(missing, found, false);
    // A socket asked about once leaves nothing behind but its holder's facts, kept within bounds.
    if (m_processes.size() > mostKeptProcesses)
        m_processes.clear();
    const auto holder = found.constFind(inode);
    return holder == found.cend() ? std::nullopt : std::optional(*holder);
}

QHash<quint64, SocketHolders::Holder> ProcSocketHolders::holders(const QSet<quint64>& inodes)
{
    std::lock_guard lock(m_lock);
    m_factsNow.clear();
    QHash<quint64, Holder> found;
    QSet<quint64> missing;
    const bool lookForUnplaced = m_answers++ % unplacedLookEvery == 0;
    for (const quint64 inode : inodes) {
        const auto place = m_places.constFind(inode);
        if (place != m_places.cend()) {
            char name[32];
            std::snprintf(name, sizeof name, "fd/%d", place->descriptor);
            if (socketInode(linkTarget(processPath(place->pid, name).constData())) == inode) {
                if (const std::optional<Holder> holder = facts(place->pid)) {
                    found.insert(inode, *holder);
                    continue;
                }
            }
        }
        if (lookForUnplaced || !m_unplaced.contains(inode))
            missing.insert(inode);
    }
    if (!missing.isEmpty())
        walk(missing, found, true);
    if (lookForUnplaced)
        m_unplaced.clear();
    m_unplaced.removeIf([&inodes](quint64 inode) { return !inodes.contains(inode); });
    m_unplaced.unite(missing);
    // Keep only what this answer used, so the cache follows what listens now.
    m_places.removeIf([&inodes](const auto& place) { return !inodes.contains(place.key()); });
    QSet<qint32> used;
    for (const Holder& holder : std::as_const(found))
        used.insert(holder.pid);
    m_processes.removeIf([&used](const auto& process) { return !used.contains(process.key()); });
    return found;
}

QSet<quint64> ProcSocketHolders::ownSockets()
{
    QSet<quint64> inodes;
    const int folder = ::open((m_root + "/self/fd").constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return inodes;
    DIR* descriptors = ::fdopendir(folder);
    if (!descriptors) {
        ::close(folder);
        return inodes;
    }
    while (const dirent* descriptor = ::readdir(descriptors)) {
        if (const std::optional<quint64> inode = socketInode(linkTargetAt(folder, descriptor->d_name)))
            inodes.insert(*inode);
    }
    ::closedir(descriptors);
    return inodes;
}

std::optional<QString> ProcSocketHolders::program(qint32 pid)
{
    const QByteArray link = linkTarget(processPath(pid, "exe").constData());
    if (link.isEmpty())
        return std::nullopt;
    return programFromExecutable(link);
}

std::optional<quint32> ProcSocketHolders::effectiveUser(qint32 pid)
{
    const auto status = procRecord(processPath(pid, "status").constData());
    return status ? effectiveUserFromStatus(*status) : std::nullopt;
}

quint16 ProcSocketHolders::firstEphemeralPort()
{
    std::lock_guard lock(m_lock);
    if (!m_firstEphemeral) {
        m_firstEphemeral = defaultFirstEphemeralPort;
        if (const auto range = procRecord((m_root + "/sys/net/ipv4/ip_local_port_range").constData(), 256)) {
            bool ok = false;
            const uint first = Base::TextScan::wordAt(Base::TextScan::words(*range), 0).toUInt(&ok);
            if (ok && first >= 1 && first <= 65535)
                m_firstEphemeral = quint16(first);
        }
    }
    return *m_firstEphemeral;
}

QStringList ProcSocketHolders::programsOfUser(quint32 user)
{
    QSet<QString> names;
    DIR* processes = ::opendir(m_root.constData());
    if (!processes)
        return {};
    while (const dirent* entry = ::readdir(processes)) {
        const std::optional<qint32> pid = processNumber(entry->d_name);
        if (!pid)
            continue;
        const auto status = procRecord(processPath(*pid, "status").constData());
        if (!status || effectiveUserFromStatus(*status) != user)
            continue;
        const auto name = procRecord(processPath(*pid, "comm").constData(), 256);
        if (name && !name->trimmed().isEmpty())
            names.insert(QString::fromUtf8(name->trimmed()));
    }
    ::closedir(processes);
    QStringList sorted(names.cbegin(), names.cend());
    sorted.sort();
    return sorted;
}

} // namespace Platform::Linux
