#include "Platform/Search/IndexedMetadataSearch.h"

#include "Base/Log/Log.h"
#include "Base/Process/ChildProcess.h"
#include "Base/Process/PipeReader.h"
#include "Base/Process/ProcessPump.h"
#include "Platform/Search/LocateOutput.h"
#include "Platform/Search/MimeTypeClasses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

#include <sys/stat.h>

namespace Platform::Linux {

namespace {

constexpr qint64 largestRecentlyUsedFile = 32 * 1024 * 1024;
constexpr auto stopCheckInterval = std::chrono::milliseconds(10);
constexpr int indexerBatch = 200;
// plocate writes in blocks that pile up in the pipe while this thread waits
// for a core: the first rows go out before the rest of such a pile is
// described, so the first batch costs the same however late it was read.
constexpr qsizetype firstNameBatch = 64;

QDateTime statDate(const struct timespec& time)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000);
}

bool isInsideScope(const QString& path, const QString& scope)
{
    if (scope.isEmpty() || scope == QLatin1String("/"))
        return true;
    return path == scope || (path.startsWith(scope) && path.at(scope.size()) == QLatin1Char('/'));
}

QString scopeUrl(const QString& scope)
{
    if (scope.isEmpty())
        return QStringLiteral("file:///");
    QString url = QUrl::fromLocalFile(scope).toString(QUrl::FullyEncoded);
    return url.endsWith(QLatin1Char('/')) ? url : url + QLatin1Char('/');
}

// plocate reads a term holding "[" as a pattern that must match the whole
// name; written as a pattern itself, with the bracket escaped, it stays a
// plain part of the name. The searches already drop "*", "?" and "\".
QString locatePattern(const QString& term)
{
    if (!term.contains(QLatin1Char('[')))
        return term;
    QString escaped = term;
    escaped.replace(QLatin1String("["), QLatin1String("[[]"));
    return QLatin1Char('*') + escaped + QLatin1Char('*');
}

// What is known of one path; nothing when it no longer exists.
std::optional<MetadataItem> describedItem(const QString& path, const MetadataQuery& query,
                                          const RecentlyUsedFile::LastUses& lastUses, const QMimeDatabase& types)
{
    struct stat status {};
    const QByteArray encoded = QFile::encodeName(path);
    if (::stat(encoded.constData(), &status) != 0 && ::lstat(encoded.constData(), &status) != 0)
        return std::nullopt;
    MetadataItem item;
    item.path = path;
    const bool folder = S_ISDIR(status.st_mode);
    if (query.wantsDetails) {
        if (!folder)
            item.bytes = qint64(status.st_size);
        item.modified = statDate(status.st_mtim);
        item.contentTypes = folder ? MimeTypeClasses::ofFolder()
                                   : MimeTypeClasses::of(types.mimeTypeForFile(path, QMimeDatabase::MatchExtension));
    }
    if (query.wantsLastUse) {
        const auto recent = lastUses.constFind(path);
        item.lastUsed = recent != lastUses.cend() ? recent.value() : statDate(status.st_atim);
    }
    return item;
}

bool isWanted(const QString& path, const MetadataQuery& query)
{
    if (!isInsideScope(path, query.scope))
        return false;
    return !(query.excludesApplications && path.endsWith(QLatin1String(".desktop")));
}

} // namespace

IndexedMetadataSearch::IndexedMetadataSearch() : IndexedMetadataSearch(Locations{}) {}

IndexedMetadataSearch::IndexedMetadataSearch(Locations locations)
    : m_locations(std::move(locations))
    , m_tracker(m_locations.trackerStore)
{
}

Base::Result<void> IndexedMetadataSearch::run(const MetadataQuery& query, const Sink& sink)
{
    return query.kind == MetadataQuery::Kind::name ? runNameSearch(query, sink) : runIndexerSearch(query, sink);
}

QString IndexedMetadataSearch::recentlyUsedPath() const
{
    if (!m_locations.recentlyUsed.isEmpty())
        return m_locations.recentlyUsed;
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + QLatin1String("/.local/share");
    return dataHome + QLatin1String("/recently-used.xbel");
}

// Read again only when the file changed since the last search.
RecentlyUsedFile::LastUses IndexedMetadataSearch::lastUses(const MetadataQuery& query)
{
    if (!query.wantsLastUse)
        return {};
    const QFileInfo info(recentlyUsedPath());
    QMutexLocker lock(&m_recentMutex);
    if (!info.isFile() || info.size() > largestRecentlyUsedFile) {
        m_recent.clear();
        m_recentStamp.reset();
        return {};
    }
    const std::pair stamp{info.lastModified(), info.size()};
    if (m_recentStamp != stamp) {
        QFile file(info.filePath());
        m_recent = file.open(QIODevice::ReadOnly) ? RecentlyUsedFile::parse(file.read(largestRecentlyUsedFile))
                                                  : RecentlyUsedFile::LastUses{};
        m_recentStamp = stamp;
    }
    return m_recent;
}

Base::Result<void> IndexedMetadataSearch::runNameSearch(const MetadataQuery& query, const Sink& sink)
{
    if (!QFileInfo(m_locations.plocate).isExecutable())
        return Base::failure(
            QStringLiteral("Searching file names needs plocate, which is not installed. Install the plocate package, "
                           "then search again."));
    const QString database =
        m_locations.database.isEmpty() ? QString::fromLatin1(standardDatabase) : m_locations.database;
    if (!QFileInfo::exists(database)) {
        return Base::failure(QStringLiteral("There is no index of file names yet: plocate's database is made by "
                                            "the system's daily update. To make it now, run \u201Csudo\u00A0updatedb\u201D "
                                            "in a terminal."));
    }

    Base::ChildProcess::Launch launch;
    launch.executable = m_locations.plocate;
    launch.arguments = {QStringLiteral("-i"), QStringLiteral("-b"), QStringLiteral("-0")};
    if (!m_locations.database.isEmpty())
        launch.arguments << QStringLiteral("-d") << m_locations.database;
    launch.arguments << QStringLiteral("--") << locatePattern(query.text);
    launch.output = Base::ChildProcess::Stream::pipe;
    launch.error = Base::ChildProcess::Stream::pipe;
    std::unique_ptr<Base::ChildProcess> child = Base::ChildProcess::start(launch);
    if (!child)
        return Base::failure(QStringLiteral("Searching file names needs plocate, which could not be started."));

    const RecentlyUsedFile::LastUses recent = lastUses(query);
    const QMimeDatabase types;
    LocateOutput output;
    bool handedAny = false;
    auto handOver = [&](const QStringList& paths) {
        QList<MetadataItem> items;
        for (const QString& path : paths) {
            // Describing costs a stat each, and the next search waits for this one.
            if (sink.stopped())
                return;
            if (!isWanted(path, query))
                continue;
            if (auto item = describedItem(path, query, recent, types))
                items.append(std::move(*item));
            if (!handedAny && items.size() >= firstNameBatch) {
                sink.items(std::exchange(items, {}));
                handedAny = true;
            }
        }
        if (!items.isEmpty() && !sink.stopped()) {
            sink.items(std::move(items));
            handedAny = true;
        }
    };
    QByteArray errors;
    Base::PipeReader outReader(child->outputDescriptor(), [&](const QByteArray& chunk) { handOver(output.take(chunk)); });
    Base::PipeReader errReader(child->errorDescriptor(), [&](const QByteArray& chunk) {
        if (errors.size() < 4096)
            errors += chunk.left(4096);
    });
    Base::ProcessPump pump(*child, {&outReader, &errReader});
    bool finished = false;
    while (!finished && !sink.stopped()) {
        finished = pump.until(Base::ProcessPump::Clock::now() + stopCheckInterval, [&] {
            return sink.stopped() || (child->hasExited() && pump.readersFinished());
        });
    }
    if (sink.stopped())
        return {}; // dropping the child stops plocate
    handOver(output.finish());
    child->reap();
    // plocate ends with 1 when nothing matched; only what it says is a fault.
    const int status = child->status().value_or(-1);
    if (status != 0 && !errors.trimmed().isEmpty()) {
        const QString said = QString::fromUtf8(errors).trimmed().section(QLatin1Char('\n'), 0, 0);
        Base::Log::files().error("plocate failed ({}): {}", Base::pub(status), Base::pub(said));
        return Base::failure(QStringLiteral("The index of file names could not be read: %1").arg(said));
    }
    return {};
}

Base::Result<void> IndexedMetadataSearch::runIndexerSearch(const MetadataQuery& query, const Sink& sink)
{
    const QString scope = scopeUrl(query.scope);
    if (query.kind == MetadataQuery::Kind::tags) {
        QList<MetadataTagUse> uses;
        auto read = m_tracker.tagsInUse(scope, [&](const QString& tag, qint64 count) {
            uses.append({tag, count});
            return !sink.stopped();
        });
        if (!read)
            return read;
        if (!sink.stopped())
            sink.tags(std::move(uses));
        return {};
    }

    const RecentlyUsedFile::LastUses recent = lastUses(query);
    const QMimeDatabase types;
    QList<MetadataItem> batch;
    auto row = [&](const QString& url) {
        const QString path = QUrl(url).toLocalFile();
        if (!path.isEmpty() && isWanted(path, query)) {
            if (auto item = describedItem(path, query, recent, types))
                batch.append(std::move(*item));
        }
        if (batch.size() >= indexerBatch && !sink.stopped())
            sink.items(std::exchange(batch, {}));
        return !sink.stopped();
    };
    auto read = query.kind == MetadataQuery::Kind::contents ? m_tracker.filesContaining(query.words, scope, row)
                                                            : m_tracker.filesTagged(query.text, scope, row);
    if (!read)
        return read;
    if (!batch.isEmpty() && !sink.stopped())
        sink.items(std::move(batch));
    return {};
}

} // namespace Platform::Linux
