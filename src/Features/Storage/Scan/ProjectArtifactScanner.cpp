#include "Features/Storage/Scan/ProjectArtifactScanner.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/Threads/WorkStealing.h"
#include "Features/Storage/Scan/FolderEntry.h"

#include <QFile>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace Features::Storage {

namespace {

constexpr size_t artifactListingBufferSize = 64 * 1024;

// A folder waiting to be listed. It is opened from its parent only when its
// turn comes, so that just the folders with subfolders still waiting hold a
// descriptor, however wide the tree.
struct PendingFolder {
    std::shared_ptr<const Base::FileDescriptor> parent; // none for a root
    QByteArray name; // below the parent; a root's whole path
    QString path;
    int depth = 0;
    dev_t rootDevice = 0;
    // The positions of the folder and its parents in their listings: sorting
    // by them gives the order of a depth-first walk.
    std::vector<quint32> order;
};

struct FoundArtifact {
    std::vector<quint32> order;
    ProjectArtifactScanner::Candidate candidate;
};

// What one thread of the walk keeps: its listing buffer and its finds.
struct ArtifactWalkSlot {
    std::vector<char> buffer = std::vector<char>(artifactListingBufferSize);
    std::vector<FoundArtifact> found;
};

bool isDotOrDotDotName(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

class ArtifactWalk {
public:
    ArtifactWalk(const ProjectArtifactScanner::CancellationCheck& isCancelled, int slotCount)
        : m_isCancelled(isCancelled)
        , m_slots(size_t(slotCount))
    {
    }

    void list(PendingFolder& pending, Base::WorkStealing<PendingFolder>::Slot& slot)
    {
        if (pending.depth > ProjectArtifactScanner::deepestListedLevel || cancelled())
            return;
        auto folder = std::make_shared<Base::FileDescriptor>(open(pending));
        if (!folder->isValid())
            return;
        if (!pending.parent) {
            struct stat status {};
            if (::fstat(folder->get(), &status) != 0)
                return;
            pending.rootDevice = status.st_dev;
        }
        ArtifactWalkSlot& mine = m_slots[size_t(slot.index())];
        quint32 position = 0;
        for (;;) {
            const ssize_t length = ::getdents64(folder->get(), mine.buffer.data(), mine.buffer.size());
            if (length <= 0)
                return;
            for (ssize_t offset = 0; offset < length;) {
                const auto* entry = reinterpret_cast<const dirent64*>(mine.buffer.data() + offset);
                offset += entry->d_reclen;
                if (isDotOrDotDotName(entry->d_name))
                    continue;
                ++position;
                // Only folders matter; a file system that does not say what
                // an entry is gets it looked at.
                if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)
                    continue;
                if (cancelled())
                    return;
                look(pending, folder, entry->d_name, position, mine, slot);
            }
        }
    }

    QList<ProjectArtifactScanner::Candidate> found()
    {
        std::vector<FoundArtifact> all;
        for (ArtifactWalkSlot& slot : m_slots)
            std::move(slot.found.begin(), slot.found.end(), std::back_inserter(all));
        std::sort(all.begin(), all.end(), [](const FoundArtifact& left, const FoundArtifact& right) {
            return left.order < right.order;
        });
        QList<ProjectArtifactScanner::Candidate> candidates;
        candidates.reserve(qsizetype(all.size()));
        for (FoundArtifact& artifact : all)
            candidates.append(std::move(artifact.candidate));
        return candidates;
    }

private:
    bool cancelled() const { return m_isCancelled && m_isCancelled(); }

    static Base::FileDescriptor open(const PendingFolder& pending)
    {
        // Opened without following links, so a folder swapped for a link
        // since it was listed is not entered.
        if (pending.parent)
            return Base::FileDescriptor(::openat(pending.parent->get(), pending.name.constData(),
                                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        return Base::FileDescriptor(::open(pending.name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }

    void look(const PendingFolder& pending, const std::shared_ptr<Base::FileDescriptor>& folder, const char* rawName,
              quint32 position, ArtifactWalkSlot& mine, Base::WorkStealing<PendingFolder>::Slot& slot)
    {
        struct stat status {};
        if (::fstatat(folder->get(), rawName, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(status.st_mode)
            || status.st_dev != pending.rootDevice)
            return;
        const QString name = QFile::decodeName(rawName);
        if (ProjectArtifactScanner::neverEnter().contains(name))
            return;
        const QString entryPath = pending.path.endsWith(u'/') ? pending.path + name : pending.path + u'/' + name;
        std::vector<quint32> order = pending.order;
        order.push_back(position);
        const auto kind = ProjectArtifactKinds::matching(name);
        if (kind && pending.depth > 0 && qualifies(*kind, folder->get(), rawName)) {
            const QString projectName = pending.path.section(u'/', -1, -1, QString::SectionSkipEmpty);
            const QDateTime modified = FolderEntry::dateOf(status.st_mtim.tv_sec, status.st_mtim.tv_nsec)
                                           .value_or(distantPast());
            mine.found.push_back({std::move(order), {entryPath, *kind, projectName, 0, modified}});
            return;
        }
        if (name.startsWith(u'.'))
            return;
        slot.push({folder, QByteArray(rawName), entryPath, pending.depth + 1, pending.rootDevice, std::move(order)});
    }

    static bool hasEntry(int folder, const char* name)
    {
        struct stat status {};
        return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0;
    }

    static bool qualifies(ProjectArtifactKind kind, int folder, const char* name)
    {
        switch (kind) {
        case ProjectArtifactKind::rustTarget:
            return hasEntry(folder, "Cargo.toml");
        case ProjectArtifactKind::cocoapods:
            return hasEntry(folder, "Podfile");
        case ProjectArtifactKind::pythonVirtualEnvironment: {
            struct stat status {};
            const QByteArray configuration = QByteArray(name) + "/pyvenv.cfg";
            return ::fstatat(folder, configuration.constData(), &status, 0) == 0;
        }
        default:
            return true;
        }
    }

    const ProjectArtifactScanner::CancellationCheck& m_isCancelled;
    std::vector<ArtifactWalkSlot> m_slots;
};

} // namespace

const QSet<QString>& ProjectArtifactScanner::neverEnter()
{
    static const QSet<QString> names{QStringLiteral("Library"), QStringLiteral("Applications"),
        QStringLiteral(".Trash"), QStringLiteral("Pictures"), QStringLiteral("Movies"), QStringLiteral("Music"),
        QStringLiteral(".git"), QStringLiteral(".hg"), QStringLiteral(".svn"), QStringLiteral("Public")};
    return names;
}

QList<ProjectArtifactScanner::Candidate> ProjectArtifactScanner::discover(const QStringList& roots,
                                                                         const CancellationCheck& isCancelled,
                                                                         QThreadPool* pool)
{
    ArtifactWalk walk(isCancelled, Base::WorkStealing<PendingFolder>::slotsFor(pool));
    std::vector<PendingFolder> first;
    for (qsizetype index = 0; index < roots.size(); ++index)
        first.push_back({nullptr, QFile::encodeName(roots.at(index)), roots.at(index), 0, 0, {quint32(index)}});
    Base::WorkStealing<PendingFolder>::run(pool, std::move(first),
        [&walk](PendingFolder& folder, Base::WorkStealing<PendingFolder>::Slot& slot) { walk.list(folder, slot); });
    return walk.found();
}

} // namespace Features::Storage
