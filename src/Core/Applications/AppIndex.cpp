#include "Core/Applications/AppIndex.h"

#include "Base/Threads/QueuedWork.h"
#include "Core/FileSearch/NaturalOrder.h"
#include "Platform/Applications/ApplicationCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

namespace Core {

namespace {

const QLatin1String desktopEntrySuffix(".desktop");

// One desktop entry found in a folder, with the id the folder gives it.
struct AppCandidate {
    QString path;
    QString id;
};

// Hidden entries are skipped: QDir lists them only when asked to. Regular
// files only: a FIFO or a device under an entry's name is none.
QList<AppCandidate> entriesIn(const QString& folder, const QString& idPrefix)
{
    QList<AppCandidate> found;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().endsWith(desktopEntrySuffix)) // exact case, as the desktop reads them
            found.append({entry.filePath(), idPrefix + entry.fileName()});
    }
    return found;
}

} // namespace

AppIndex::AppIndex(Platform::ApplicationCatalogue& catalogue)
    : m_catalogue(catalogue)
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.app-index")))
{
}

AppIndex::~AppIndex() = default;

QStringList AppIndex::subfolders(const QString& root)
{
    QStringList folders;
    const QFileInfoList entries = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries)
        folders.append(entry.filePath());
    return folders;
}

QList<LaunchableApp> AppIndex::scan(Platform::ApplicationCatalogue& catalogue)
{
    QList<AppCandidate> candidates;
    for (const QString& root : catalogue.folders()) {
        candidates += entriesIn(root, {});
        // A subfolder's entries have ids that start with its name and "-".
        for (const QString& folder : subfolders(root))
            candidates += entriesIn(folder, QFileInfo(folder).fileName() + QLatin1Char('-'));
    }
    if (const auto fileManager = catalogue.fileManagerEntry())
        candidates.append({*fileManager, QFileInfo(*fileManager).fileName()});

    QList<LaunchableApp> apps;
    QSet<QString> taken;
    for (const AppCandidate& candidate : std::as_const(candidates)) {
        const QString resolved = QFileInfo(candidate.path).canonicalFilePath();
        if (resolved.isEmpty())
            continue; // a link whose target is gone
        // Every existing entry takes its id, so one the person hid in their
        // own folder also hides the system's.
        if (taken.contains(candidate.id))
            continue;
        taken.insert(candidate.id);
        const std::optional<QString> name = catalogue.displayName(resolved);
        if (!name)
            continue;
        apps.append({*name, candidate.id.chopped(desktopEntrySuffix.size()), QUrl::fromLocalFile(resolved)});
    }
    QCollator collator = Core::NaturalOrder::collator(false);
    std::stable_sort(apps.begin(), apps.end(), [&collator](const LaunchableApp& left, const LaunchableApp& right) {
        return collator.compare(left.name, right.name) < 0;
    });
    return apps;
}

AppIndex::Stamps AppIndex::stamps(Platform::ApplicationCatalogue& catalogue)
{
    Stamps stamps;
    for (const QString& root : catalogue.folders()) {
        const QFileInfo rootInfo(root);
        if (!rootInfo.isDir())
            continue;
        stamps.insert(root, rootInfo.lastModified());
        for (const QString& folder : subfolders(root)) {
            const QFileInfo info(folder);
            if (info.exists())
                stamps.insert(folder, info.lastModified());
        }
    }
    return stamps;
}

QList<LaunchableApp> AppIndex::apps()
{
    refresh();
    return m_cached;
}

void AppIndex::prewarm()
{
    refresh();
}

// A desktop entry is a file any package can make, and a folder can sit on a
// slow disk: the GUI thread never reads them, it keeps what the last scan
// found while the next one runs.
void AppIndex::refresh()
{
    if (m_work->isBusy())
        return;
    using Scanned = std::optional<std::pair<QList<LaunchableApp>, Stamps>>;
    m_work->run(
        [this, known = m_cachedStamps, rescan = m_cached.isEmpty()]() -> Scanned {
            // Taken first, so that a change during the scan is seen next time.
            Stamps fresh = stamps(m_catalogue);
            if (!rescan && fresh == known)
                return std::nullopt;
            return std::pair(scan(m_catalogue), std::move(fresh));
        },
        [this](Scanned scanned) {
            if (!scanned)
                return;
            m_cached = std::move(scanned->first);
            m_cachedStamps = std::move(scanned->second);
        });
}

Base::Result<void> AppIndex::launch(const LaunchableApp& app)
{
    return m_catalogue.launch(app.url.toLocalFile());
}

} // namespace Core
