#include "Base/Files/DirectorySizer.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/Threads/WorkStealing.h"

#include <QFile>
#include <QThreadPool>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Base {

namespace {

// Deep trees keep only this many folders open; the ones nearer the root are
// closed and reopened through ".." when the walk climbs back to them.
constexpr size_t maximumOpenFolders = 48;
constexpr size_t listingBufferSize = 64 * 1024;
constexpr blkcnt_t blockSize = 512;

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct FileIdentityHash {
    size_t operator()(const FileIdentity& identity) const
    {
        return std::hash<uint64_t>()(uint64_t(identity.inode) * 0x9e3779b97f4a7c15ULL ^ uint64_t(identity.device));
    }
};

FileIdentity identityOf(const struct stat& status)
{
    return {status.st_dev, status.st_ino};
}

// A folder on the path from the root to where the walk is, with the names of
// its subfolders still to visit.
struct Folder {
    FileDescriptor descriptor; // closed while the folder is far above the walk
    FileIdentity identity;
    std::string subfolderNames; // each followed by a NUL
    std::vector<size_t> subfolderStarts;
    size_t nextSubfolder = 0;

    bool hasSubfolderLeft() const { return nextSubfolder < subfolderStarts.size(); }
    const char* takeSubfolder() { return subfolderNames.c_str() + subfolderStarts[nextSubfolder++]; }
};

bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

FileDescriptor openFolder(int parent, const char* name)
{
    return FileDescriptor(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
}

FileDescriptor openRoot(const QString& root)
{
    return FileDescriptor(::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY));
}

// Reads every entry of an open folder without following links: `onEntry`
// gets each one's name and status and says whether to go on; an entry that
// vanished or cannot be read, or a listing that failed, goes to `onSkipped`.
template<typename OnEntry, typename OnSkipped>
void listEntries(int folder, std::vector<char>& buffer, OnEntry&& onEntry, OnSkipped&& onSkipped)
{
    for (;;) {
        const ssize_t length = ::getdents64(folder, buffer.data(), buffer.size());
        if (length < 0)
            onSkipped();
        if (length <= 0)
            return;
        for (ssize_t offset = 0; offset < length;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + offset);
            offset += entry->d_reclen;
            if (isDotOrDotDot(entry->d_name))
                continue;
            struct stat status {};
            if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                onSkipped();
                continue;
            }
            if (!onEntry(entry->d_name, status))
                return;
        }
    }
}

// A folder we could not open for want of descriptors was not unreadable: we
// simply did not look, so no total may be given.
bool ranOutOfDescriptors(int error)
{
    return error == EMFILE || error == ENFILE;
}

// One measurement: a depth-first walk over folder descriptors, never over path
// strings, so that no symbolic link on the way is ever followed.
class Walk {
public:
    Walk(const DirectorySizer::CancellationCheck& isCancelled, bool oneFileSystem)
        : m_isCancelled(isCancelled)
        , m_oneFileSystem(oneFileSystem)
    {
    }

    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    Result<DirectorySizer::Measurement> run(const QString& root)
    {
        walk(root);
        if (m_outOfDescriptors)
            return failure(QStringLiteral("Ran out of open files while measuring %1.").arg(root));
        return m_totals;
    }

private:
    void walk(const QString& root)
    {
        if (shouldStop())
            return;
        FileDescriptor descriptor = openRoot(root);
        if (!descriptor.isValid()) {
            m_outOfDescriptors = ranOutOfDescriptors(errno);
            return;
        }
        struct stat status {};
        if (::fstat(descriptor.get(), &status) != 0)
            return;
        m_rootDevice = status.st_dev;
        add(status);
        enter(std::move(descriptor), identityOf(status));
        while (!m_path.empty() && !m_stopped) {
            if (!m_path.back().hasSubfolderLeft())
                climb();
            else if (!isCancelled())
                descendIntoNextSubfolder();
        }
    }

    bool shouldStop()
    {
        if (m_totals.files % 1024 == 0)
            isCancelled();
        return m_stopped;
    }

    bool isCancelled()
    {
        if (!m_stopped && m_isCancelled && m_isCancelled())
            m_stopped = true;
        return m_stopped;
    }

    void noteFailedOpen()
    {
        if (ranOutOfDescriptors(errno)) {
            m_outOfDescriptors = true;
            m_stopped = true;
        } else {
            ++m_totals.skipped;
        }
    }

    void add(const struct stat& status)
    {
        // Like du: a file with several links is counted at the first one met.
        const bool linked = !S_ISDIR(status.st_mode) && status.st_nlink > 1;
        if (linked && !m_linked.insert(identityOf(status)).second)
            return;
        m_totals.bytes += qint64(status.st_blocks) * blockSize;
        if (linked)
            m_totals.linked.append({quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_blocks) * blockSize,
                                    S_ISREG(status.st_mode)});
        if (S_ISREG(status.st_mode)) {
            ++m_totals.files;
            m_totals.logicalBytes += qint64(status.st_size);
        }
    }

    void enter(FileDescriptor descriptor, FileIdentity identity)
    {
        m_path.push_back(Folder{std::move(descriptor), identity, {}, {}, 0});
        keepOpenFoldersBounded();
        list(m_path.back());
    }

    // Counts every entry of the folder and notes its subfolders for later.
    void list(Folder& folder)
    {
        const auto onEntry = [&](const char* name, const struct stat& status) {
            if (shouldStop())
                return false;
            if (S_ISDIR(status.st_mode) && m_oneFileSystem && status.st_dev != m_rootDevice)
                return true;
            add(status);
            if (S_ISDIR(status.st_mode)) {
                folder.subfolderStarts.push_back(folder.subfolderNames.size());
                folder.subfolderNames.append(name).push_back('\0');
            }
            return true;
        };
        listEntries(folder.descriptor.get(), m_buffer, onEntry, [this] { ++m_totals.skipped; });
    }

    void descendIntoNextSubfolder()
    {
        Folder& parent = m_path.back();
        // A subfolder that cannot be opened (no right to read it, or replaced
        // by a link meanwhile) added its own blocks when it was listed.
        FileDescriptor descriptor = openFolder(parent.descriptor.get(), parent.takeSubfolder());
        if (!descriptor.isValid()) {
            noteFailedOpen();
            return;
        }
        struct stat status {};
        if (::fstat(descriptor.get(), &status) != 0) {
            ++m_totals.skipped;
            return;
        }
        if (isOnPath(identityOf(status)))
            return;
        enter(std::move(descriptor), identityOf(status));
    }

    // A folder mounted inside itself would otherwise be walked for ever.
    bool isOnPath(FileIdentity identity) const
    {
        for (const Folder& folder : m_path) {
            if (folder.identity == identity)
                return true;
        }
        return false;
    }

    void climb()
    {
        const FileDescriptor finished = std::move(m_path.back().descriptor);
        m_path.pop_back();
        if (!m_path.empty() && !m_path.back().descriptor.isValid())
            reopen(m_path.back(), finished.get());
    }

    void keepOpenFoldersBounded()
    {
        if (m_path.size() - m_firstOpen <= maximumOpenFolders)
            return;
        m_path[m_firstOpen].descriptor.reset();
        ++m_firstOpen;
    }

    // Reopens a closed folder from its child; if it is no longer the same
    // folder (moved during the walk), the walk ends with what it counted.
    void reopen(Folder& folder, int child)
    {
        FileDescriptor descriptor(::openat(child, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!descriptor.isValid())
            noteFailedOpen();
        struct stat status {};
        if (!descriptor.isValid() || ::fstat(descriptor.get(), &status) != 0 || identityOf(status) != folder.identity) {
            m_stopped = true;
            return;
        }
        folder.descriptor = std::move(descriptor);
        m_firstOpen = m_path.size() - 1;
    }

    const DirectorySizer::CancellationCheck& m_isCancelled;
    const bool m_oneFileSystem;
    dev_t m_rootDevice = 0;
    DirectorySizer::Measurement m_totals;
    bool m_stopped = false;
    bool m_outOfDescriptors = false;
    std::vector<Folder> m_path;
    size_t m_firstOpen = 0;
    std::unordered_set<FileIdentity, FileIdentityHash> m_linked;
    std::vector<char> m_buffer = std::vector<char>(listingBufferSize);
};

// Opens a folder below the root by its relative path; no link on the way is
// followed, and with `sameMount` no mount point is crossed.
FileDescriptor openBeneath(int root, const std::string& relative, bool sameMount)
{
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | (sameMount ? RESOLVE_NO_XDEV : 0);
    const long descriptor = ::syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how);
    if (descriptor < 0 && errno == ENOSYS)
        return FileDescriptor(::openat(root, relative.c_str(), int(how.flags)));
    return FileDescriptor(int(descriptor));
}

// A folder waiting to be listed in the parallel measurement: opened from its
// parent when its turn comes, so only folders with subfolders still waiting
// hold a descriptor.
struct WaitingFolder {
    std::shared_ptr<const FileDescriptor> parent;
    std::string name;
};

// The parallel measurement: each thread lists the folders of its own queue,
// newest first, and takes the oldest of another's when it runs dry (see
// WorkStealing). A thread adds up on its own, into its own slot, with its own
// listing buffer; the slots are added together at the end.
class ParallelWalk {
public:
    ParallelWalk(const DirectorySizer::CancellationCheck& isCancelled, bool oneFileSystem, int slotCount)
        : m_isCancelled(isCancelled)
        , m_oneFileSystem(oneFileSystem)
        , m_slots(size_t(slotCount))
    {
    }

    ParallelWalk(const ParallelWalk&) = delete;
    ParallelWalk& operator=(const ParallelWalk&) = delete;

    static Result<DirectorySizer::Measurement> run(const QString& root, QThreadPool& pool,
                                                   const DirectorySizer::CancellationCheck& isCancelled, bool oneFileSystem)
    {
        ParallelWalk walk(isCancelled, oneFileSystem, WorkStealing<WaitingFolder>::slotsFor(&pool));
        if (walk.isCancelled() || !walk.openTheRoot(root)) {
            if (walk.m_outOfDescriptors)
                return failure(QStringLiteral("Ran out of open files while measuring %1.").arg(root));
            return DirectorySizer::Measurement{};
        }
        std::vector<WaitingFolder> first;
        first.push_back({walk.m_root, std::string(".")});
        WorkStealing<WaitingFolder>::run(&pool, std::move(first),
            [&walk](WaitingFolder& folder, WorkStealing<WaitingFolder>::Slot& slot) { walk.listFolder(folder, slot); });
        walk.addUp();
        if (walk.m_outOfDescriptors)
            return failure(QStringLiteral("Ran out of open files while measuring %1.").arg(root));
        return walk.m_totals;
    }

private:
    // An entry of several links, counted once whichever thread met it.
    struct LinkedEntry {
        FileIdentity identity;
        qint64 bytes = 0;
        bool isFile = false;
        qint64 logicalBytes = 0;
    };

    struct Slot {
        std::vector<char> buffer;
        DirectorySizer::Measurement totals;
        std::vector<LinkedEntry> linked;
        bool outOfDescriptors = false;
    };

    bool openTheRoot(const QString& root)
    {
        FileDescriptor descriptor = openRoot(root);
        struct stat status {};
        if (!descriptor.isValid()) {
            m_outOfDescriptors = ranOutOfDescriptors(errno);
            return false;
        }
        if (::fstat(descriptor.get(), &status) != 0)
            return false;
        m_root = std::make_shared<const FileDescriptor>(std::move(descriptor));
        m_rootDevice = status.st_dev;
        m_totals.bytes += qint64(status.st_blocks) * blockSize;
        m_folders.insert(identityOf(status));
        return true;
    }

    bool isCancelled()
    {
        if (!m_stopped.load(std::memory_order_relaxed) && m_isCancelled && m_isCancelled())
            m_stopped.store(true, std::memory_order_relaxed);
        return m_stopped.load(std::memory_order_relaxed);
    }

    void listFolder(const WaitingFolder& waiting, WorkStealing<WaitingFolder>::Slot& slot)
    {
        if (m_stopped.load(std::memory_order_relaxed) || isCancelled())
            return;
        Slot& sums = m_slots[size_t(slot.index())];
        if (sums.buffer.empty())
            sums.buffer.resize(listingBufferSize);
        auto folder = std::make_shared<const FileDescriptor>(
            openBeneath(waiting.parent->get(), waiting.name, m_oneFileSystem));
        struct stat status {};
        if (!folder->isValid()) {
            if (ranOutOfDescriptors(errno)) {
                sums.outOfDescriptors = true;
                m_stopped = true;
            } else if (errno != EXDEV) {
                ++sums.totals.skipped;
            }
            return;
        }
        if (::fstat(folder->get(), &status) != 0) {
            ++sums.totals.skipped;
            return;
        }
        const bool isTheRoot = waiting.parent == m_root && waiting.name == ".";
        if (!isTheRoot && !isFirstVisit(identityOf(status)))
            return;
        qint64 entries = 0;
        const auto onEntry = [&](const char* name, const struct stat& entry) {
            if (++entries % 1024 == 0 && isCancelled())
                return false;
            if (S_ISDIR(entry.st_mode) && m_oneFileSystem && entry.st_dev != m_rootDevice)
                return true;
            const qint64 bytes = qint64(entry.st_blocks) * blockSize;
            if (!S_ISDIR(entry.st_mode) && entry.st_nlink > 1)
                sums.linked.push_back({identityOf(entry), bytes, S_ISREG(entry.st_mode),
                                       S_ISREG(entry.st_mode) ? qint64(entry.st_size) : 0});
            else
                sums.totals.bytes += bytes;
            if (S_ISREG(entry.st_mode) && entry.st_nlink <= 1) {
                ++sums.totals.files;
                sums.totals.logicalBytes += qint64(entry.st_size);
            }
            if (S_ISDIR(entry.st_mode))
                slot.push({folder, std::string(name)});
            return true;
        };
        listEntries(folder->get(), sums.buffer, onEntry, [&sums] { ++sums.totals.skipped; });
    }

    // A folder reached a second time (bound below itself) is not listed again.
    bool isFirstVisit(FileIdentity identity)
    {
        const std::lock_guard lock(m_foldersMutex);
        return m_folders.insert(identity).second;
    }

    void addUp()
    {
        std::unordered_set<FileIdentity, FileIdentityHash> linked;
        for (const Slot& sums : m_slots) {
            m_totals.bytes += sums.totals.bytes;
            m_totals.files += sums.totals.files;
            m_totals.logicalBytes += sums.totals.logicalBytes;
            m_totals.skipped += sums.totals.skipped;
            m_outOfDescriptors = m_outOfDescriptors || sums.outOfDescriptors;
            for (const LinkedEntry& entry : sums.linked) {
                if (linked.insert(entry.identity).second) {
                    m_totals.linked.append({quint64(entry.identity.device), quint64(entry.identity.inode), entry.bytes,
                                            entry.isFile});
                    m_totals.bytes += entry.bytes;
                    m_totals.files += entry.isFile ? 1 : 0;
                    m_totals.logicalBytes += entry.logicalBytes;
                }
            }
        }
    }

    const DirectorySizer::CancellationCheck& m_isCancelled;
    const bool m_oneFileSystem;
    std::shared_ptr<const FileDescriptor> m_root;
    dev_t m_rootDevice = 0;
    std::atomic<bool> m_stopped{false};
    bool m_outOfDescriptors = false;
    std::vector<Slot> m_slots;
    DirectorySizer::Measurement m_totals;

    std::mutex m_foldersMutex;
    std::unordered_set<FileIdentity, FileIdentityHash> m_folders;
};

} // namespace

Result<DirectorySizer::Measurement> DirectorySizer::measure(const QString& folder, const CancellationCheck& isCancelled)
{
    return Walk(isCancelled, false).run(folder);
}

Result<DirectorySizer::Measurement> DirectorySizer::measure(const QString& folder, const CancellationCheck& isCancelled,
                                                            const Options& options)
{
    if (options.pool)
        return ParallelWalk::run(folder, *options.pool, isCancelled, options.oneFileSystem);
    return Walk(isCancelled, options.oneFileSystem).run(folder);
}

} // namespace Base
