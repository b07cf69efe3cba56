#include "Platform/Hardware/Processes/ProcPidListing.h"

#include "Platform/Hardware/KernelStatistics.h"
#include "Platform/Hardware/Processes/ProcessRecordFields.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

// The kernel fills all the buffer it is given, and each entry costs it a
// lookup, so a range is read with room for about the ids it held before
// (an entry of a pid takes at most 32 bytes) and more only when they run on.
constexpr size_t listedEntryBytes = 32;
constexpr size_t spareEntries = 4;
constexpr size_t folderEntries = 64;
constexpr size_t largestListingStep = 32 * 1024;

qint32 listedPidOf(const char* name)
{
    if (*name < '1' || *name > '9')
        return 0;
    const auto number = ProcessRecordFields::wholeNumber(QByteArrayView(name, qsizetype(std::strlen(name))));
    return number && *number <= quint64(ProcessIdSweep::highest) ? qint32(*number) : 0;
}

bool isOwnProcfs(int folder, const QByteArray& procRoot)
{
    struct statfs kind{};
    if (::fstatfs(folder, &kind) != 0 || kind.f_type != PROC_SUPER_MAGIC)
        return false;
    // Ours only when it names this process by our own id.
    char self[32];
    const ssize_t length = ::readlink((procRoot + "/self").constData(), self, sizeof self - 1);
    return length > 0 && QByteArrayView(self, length) == QByteArray::number(::getpid());
}

} // namespace

ProcPidListing::ProcPidListing(QByteArray procRoot)
    : m_procRoot(std::move(procRoot))
    , m_loadAverage(QFile::decodeName(m_procRoot + "/loadavg"), 256)
{
}

void ProcPidListing::clear()
{
    m_folder.reset();
    m_loadAverage.close();
    m_sweep = {};
    // Given back, not kept for the next start: the listing serves only an open page.
    decltype(m_known)().swap(m_known);
    decltype(m_found)().swap(m_found);
    decltype(m_pids)().swap(m_pids);
    decltype(m_entries)().swap(m_entries);
}

void ProcPidListing::open()
{
    m_folder.reset(::open(m_procRoot.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    m_inParts = m_folder.isValid() && isOwnProcfs(m_folder.get(), m_procRoot);
}

std::optional<qint32> ProcPidListing::lastHandedOut()
{
    const std::optional<QByteArrayView> text = m_loadAverage.read();
    return text ? KernelStatistics::lastProcessId(*text) : std::nullopt;
}

template<typename Keep> bool ProcPidListing::readFrom(off_t place, size_t step, Keep&& keep)
{
    if (::lseek(m_folder.get(), place, SEEK_SET) != place)
        return false;
    for (;;) {
        if (m_entries.size() < step)
            m_entries.resize(step);
        const ssize_t got = ::getdents64(m_folder.get(), m_entries.data(), step);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        for (ssize_t at = 0; at < got;) {
            dirent64 entry;
            // The fixed fields, copied out, so nothing leans on the buffer's alignment.
            std::memcpy(&entry, m_entries.data() + at, offsetof(dirent64, d_name));
            const char* name = m_entries.data() + at + offsetof(dirent64, d_name);
            at += entry.d_reclen;
            const off_t here = place;
            place = entry.d_off;
            if (const qint32 pid = listedPidOf(name); pid > 0 && !keep(Known{pid, here}))
                return true;
        }
        step = std::min(largestListingStep, step * 2);
    }
}

bool ProcPidListing::readWhole()
{
    m_found.clear();
    if (!readFrom(0, largestListingStep, [this](Known id) {
            m_found.push_back(id);
            return true;
        }))
        return false;
    std::sort(m_found.begin(), m_found.end(), [](Known a, Known b) { return a.pid < b.pid; });
    m_known.swap(m_found);
    return true;
}

bool ProcPidListing::readRange(ProcessIdSweep::Range range)
{
    const auto below = [](qint32 pid, const Known& known) { return pid < known.pid; };
    // From the place of the last id known at or below the range's first.
    const auto after = std::upper_bound(m_known.begin(), m_known.end(), range.first, below);
    const auto start = after == m_known.begin() ? after : std::prev(after);
    const off_t place = after == m_known.begin() ? 0 : start->place;
    const auto above = [](const Known& known, qint32 pid) { return known.pid < pid; };
    const auto first = std::lower_bound(m_known.begin(), m_known.end(), range.first, above);
    const auto end = std::upper_bound(first, m_known.end(), range.last, below);
    // From the top the folder's own entries come before the pids.
    const size_t held = size_t(end - start) + (place == 0 ? folderEntries : 0);
    m_found.clear();
    qint32 before = 0;
    bool inOrder = true;
    const bool read = readFrom(place, std::min(largestListingStep, (held + spareEntries) * listedEntryBytes), [&](Known id) {
        if (id.pid <= before) {
            inOrder = false;
            return false;
        }
        before = id.pid;
        if (id.pid > range.last)
            return false;
        if (id.pid >= range.first)
            m_found.push_back(id);
        return true;
    });
    if (!read || !inOrder)
        return false;
    // What the range lists now stands for every id in it.
    const auto at = m_known.erase(first, end);
    m_known.insert(at, m_found.cbegin(), m_found.cend());
    return true;
}

const std::vector<qint32>& ProcPidListing::list()
{
    if (!m_folder.isValid())
        open();
    bool read = false;
    m_whole = true;
    m_handedOut.clear();
    if (const std::optional<qint32> cursor = m_inParts ? lastHandedOut() : std::nullopt) {
        ProcessIdSweep::Plan plan = m_sweep.next(*cursor, m_pids);
        m_whole = plan.whole;
        if (plan.whole)
            read = readWhole();
        else
            read = std::all_of(plan.handedOut.cbegin(), plan.handedOut.cend(),
                               [this](ProcessIdSweep::Range range) { return readRange(range); })
                && readRange(plan.turn);
        if (read) {
            m_handedOut = std::move(plan.handedOut);
        } else {
            // Not as a procfs lists: read whole from now on.
            m_inParts = false;
            m_whole = true;
        }
    }
    if (!read && m_folder.isValid() && !readWhole())
        m_known.clear();
    m_pids.clear();
    for (const Known& id : m_known)
        m_pids.push_back(id.pid);
    return m_pids;
}

bool ProcPidListing::isSettled(qint32 pid) const
{
    return m_inParts && !m_whole
        && std::none_of(m_handedOut.cbegin(), m_handedOut.cend(),
                        [pid](ProcessIdSweep::Range range) { return pid >= range.first && pid <= range.last; });
}

void ProcPidListing::forget(const std::vector<qint32>& gone)
{
    if (gone.empty())
        return;
    const auto isGone = [&gone](qint32 pid) { return std::binary_search(gone.cbegin(), gone.cend(), pid); };
    std::erase_if(m_known, [&isGone](const Known& id) { return isGone(id.pid); });
    std::erase_if(m_pids, isGone);
}

} // namespace Platform::Linux
