#include "Base/Files/DirectorySizer.h"

#include "Base/Files/FileDescriptor.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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
    explicit Walk(const DirectorySizer::CancellationCheck& isCancelled)
        : m_isCancelled(isCancelled)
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
        FileDescriptor descriptor(::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY));
        if (!descriptor.isValid()) {
            noteFailedOpen();
            return;
        }
        struct stat status {};
        if (::fstat(descriptor.get(), &status) != 0)
            return;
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
        }
    }

    void add(const struct stat& status)
    {
        // Like du: a file with several links is counted at the first one met.
        if (!S_ISDIR(status.st_mode) && status.st_nlink > 1 && !m_linked.insert(identityOf(status)).second)
            return;
        m_totals.bytes += qint64(status.st_blocks) * blockSize;
        if (S_ISREG(status.st_mode))
            ++m_totals.files;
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
        for (;;) {
            const ssize_t length = ::getdents64(folder.descriptor.get(), m_buffer.data(), m_buffer.size());
            if (length <= 0)
                return;
            for (ssize_t offset = 0; offset < length;) {
                const auto* entry = reinterpret_cast<const dirent64*>(m_buffer.data() + offset);
                offset += entry->d_reclen;
                if (isDotOrDotDot(entry->d_name))
                    continue;
                if (shouldStop())
                    return;
                struct stat status {};
                if (::fstatat(folder.descriptor.get(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                add(status);
                if (S_ISDIR(status.st_mode)) {
                    folder.subfolderStarts.push_back(folder.subfolderNames.size());
                    folder.subfolderNames.append(entry->d_name).push_back('\0');
                }
            }
        }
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
        if (::fstat(descriptor.get(), &status) != 0 || isOnPath(identityOf(status)))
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
    DirectorySizer::Measurement m_totals;
    bool m_stopped = false;
    bool m_outOfDescriptors = false;
    std::vector<Folder> m_path;
    size_t m_firstOpen = 0;
    std::unordered_set<FileIdentity, FileIdentityHash> m_linked;
    std::vector<char> m_buffer = std::vector<char>(listingBufferSize);
};

} // namespace

Result<DirectorySizer::Measurement> DirectorySizer::measure(const QString& folder, const CancellationCheck& isCancelled)
{
    return Walk(isCancelled).run(folder);
}

} // namespace Base
