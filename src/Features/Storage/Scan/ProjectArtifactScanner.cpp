#include "Features/Storage/Scan/ProjectArtifactScanner.h"

#include "Base/Files/FileDescriptor.h"
#include "Features/Storage/Scan/FolderEntry.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace Features::Storage {

namespace {

class ArtifactWalk {
public:
    explicit ArtifactWalk(const ProjectArtifactScanner::CancellationCheck& isCancelled)
        : m_isCancelled(isCancelled)
    {
    }

    void walkRoot(const QString& root)
    {
        if (cancelled())
            return;
        Base::FileDescriptor folder(::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat status {};
        if (!folder.isValid() || ::fstat(folder.get(), &status) != 0)
            return;
        m_rootDevice = quint64(status.st_dev);
        walk(folder.get(), root, 0);
    }

    QList<ProjectArtifactScanner::Candidate> found;

private:
    bool cancelled() const { return m_isCancelled && m_isCancelled(); }

    void walk(int folder, const QString& path, int depth)
    {
        if (depth > ProjectArtifactScanner::deepestListedLevel || cancelled())
            return;
        const std::vector<FolderEntry> entries = FolderEntry::list(folder);
        QSet<QString> siblings;
        siblings.reserve(qsizetype(entries.size()));
        for (const FolderEntry& entry : entries)
            siblings.insert(entry.name);
        const QString projectName = path.section(u'/', -1, -1, QString::SectionSkipEmpty);
        for (const FolderEntry& entry : entries) {
            if (cancelled())
                return;
            if (!entry.isDirectory || entry.isSymbolicLink || entry.device != m_rootDevice)
                continue;
            if (ProjectArtifactScanner::neverEnter().contains(entry.name))
                continue;
            const QString entryPath = path.endsWith(u'/') ? path + entry.name : path + u'/' + entry.name;
            const auto kind = ProjectArtifactKinds::matching(entry.name);
            if (kind && depth > 0 && qualifies(*kind, folder, entry.name, siblings)) {
                found.append({entryPath, *kind, projectName, 0, entry.modifiedAt.value_or(distantPast())});
                continue;
            }
            if (entry.name.startsWith(u'.'))
                continue;
            // Opened without following links, so a folder swapped for a link
            // since it was listed is not entered.
            Base::FileDescriptor child(::openat(folder, QFile::encodeName(entry.name).constData(),
                                                O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (child.isValid())
                walk(child.get(), entryPath, depth + 1);
        }
    }

    static bool qualifies(ProjectArtifactKind kind, int folder, const QString& name, const QSet<QString>& siblings)
    {
        switch (kind) {
        case ProjectArtifactKind::rustTarget:
            return siblings.contains(QStringLiteral("Cargo.toml"));
        case ProjectArtifactKind::cocoapods:
            return siblings.contains(QStringLiteral("Podfile"));
        case ProjectArtifactKind::pythonVirtualEnvironment: {
            struct stat status {};
            const QByteArray configuration = QFile::encodeName(name + QStringLiteral("/pyvenv.cfg"));
            return ::fstatat(folder, configuration.constData(), &status, 0) == 0;
        }
        default:
            return true;
        }
    }

    const ProjectArtifactScanner::CancellationCheck& m_isCancelled;
    quint64 m_rootDevice = 0;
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
                                                                         const CancellationCheck& isCancelled)
{
    ArtifactWalk walk(isCancelled);
    for (const QString& root : roots)
        walk.walkRoot(root);
    return walk.found;
}

} // namespace Features::Storage
