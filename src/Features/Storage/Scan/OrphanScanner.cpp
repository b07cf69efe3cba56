#include "Features/Storage/Scan/OrphanScanner.h"

#include "Base/Files/DirectorySizer.h"
#include "Base/Threads/ParallelEach.h"
#include "Features/Storage/Scan/FolderEntry.h"
#include "Features/Storage/Scan/HomePlaces.h"
#include "Features/Storage/Scan/StorageWalkOptions.h"

#include <QHash>

#include <algorithm>

namespace Features::Storage {

namespace {

struct LeftEntry {
    QString path;
    QString place;
};

bool isIdentifierPiece(const QString& piece)
{
    if (piece.isEmpty())
        return false;
    return std::all_of(piece.begin(), piece.end(), [](QChar character) {
        return character.isLetterOrNumber() || character == u'-' || character == u'_';
    });
}

struct LowerCasedInstalled {
    QSet<QString> identifiers;
    QSet<QString> vendors;

    explicit LowerCasedInstalled(const QSet<QString>& installed)
    {
        for (const QString& identifier : installed) {
            identifiers.insert(identifier.toLower());
            vendors.insert(OrphanScanner::vendor(identifier));
        }
    }
};

bool passesSkipRules(const QString& identifier, const LowerCasedInstalled& installed)
{
    const QString lower = identifier.toLower();
    if (lower.startsWith(QStringLiteral("com.apple.")) || lower.startsWith(QStringLiteral("group.")))
        return false;
    if (lower.startsWith(OrphanScanner::ownIdentifier()))
        return false;
    return !installed.identifiers.contains(lower) && !installed.vendors.contains(OrphanScanner::vendor(lower));
}

qint64 leftEntrySize(const QString& path, const OrphanScanner::CancellationCheck& isCancelled, QThreadPool* pool)
{
    const auto entry = FolderEntry::at(path);
    if (!entry)
        return 0;
    if (entry->isDirectory && !entry->isSymbolicLink) {
        const auto measured = Base::DirectorySizer::measure(path, isCancelled, storageWalkOptions(pool));
        return measured ? measured->bytes : 0;
    }
    return entry->allocatedBytes;
}

// Most left folders are small: they are measured side by side, each walk
// taking what the pool has left.
void measureLeftEntries(QList<OrphanedFile>& found, const OrphanScanner::CancellationCheck& isCancelled, QThreadPool* pool)
{
    const auto measure = [&](qsizetype index) {
        if (!isCancelled || !isCancelled())
            found[index].bytes = leftEntrySize(found[index].path, isCancelled, pool);
    };
    Base::ParallelEach::runOn(pool, found.size(), measure);
}

} // namespace

QList<OrphanScanner::Place> OrphanScanner::places(const HomePlaces& home)
{
    return {{home.data, QStringLiteral("Application Support"), {QString()}},
        {home.cache, QStringLiteral("Caches"), {QString()}},
        {home.config, QStringLiteral("Preferences"), {QString()}},
        {home.home + QStringLiteral("/.var/app"), savedStateLabel(), {QString()}}};
}

const QString& OrphanScanner::savedStateLabel()
{
    static const QString label = QStringLiteral("Saved state");
    return label;
}

const QString& OrphanScanner::ownIdentifier()
{
    static const QString identifier = QStringLiteral("com.tessary.app");
    return identifier;
}

std::optional<QString> OrphanScanner::identifier(const QString& name, const QStringList& suffixes)
{
    QStringList ordered = suffixes;
    std::stable_sort(ordered.begin(), ordered.end(), [](const QString& left, const QString& right) {
        return left.size() > right.size();
    });
    std::optional<QString> candidate;
    for (const QString& suffix : ordered) {
        if (!suffix.isEmpty() && name.endsWith(suffix)) {
            candidate = name.left(name.size() - suffix.size());
            break;
        }
    }
    if (!candidate && suffixes.contains(QString()))
        candidate = name;
    if (!candidate)
        return std::nullopt;
    const QStringList pieces = candidate->split(u'.');
    if (pieces.size() < 3 || !std::all_of(pieces.begin(), pieces.end(), isIdentifierPiece))
        return std::nullopt;
    if (!pieces.first().at(0).isLetter())
        return std::nullopt;
    return candidate;
}

QString OrphanScanner::vendor(const QString& identifier)
{
    const QStringList pieces = identifier.toLower().split(u'.', Qt::SkipEmptyParts);
    return pieces.mid(0, 2).join(u'.');
}

bool OrphanScanner::isOrphan(const QString& identifier, const QSet<QString>& installed)
{
    return passesSkipRules(identifier, LowerCasedInstalled(installed));
}

QList<OrphanedFile> OrphanScanner::scan(const QList<Place>& places, const QSet<QString>& installed,
                                        const RegistrationCheck& isRegistered, const CancellationCheck& isCancelled,
                                        QThreadPool* pool)
{
    const LowerCasedInstalled lowerCased(installed);
    QHash<QString, QList<LeftEntry>> byIdentifier;
    QStringList identifierOrder;
    for (const Place& place : places) {
        for (const FolderEntry& entry : FolderEntry::list(place.folder)) {
            if (isCancelled && isCancelled())
                return {};
            const auto found = identifier(entry.name, place.suffixes);
            if (!found || !passesSkipRules(*found, lowerCased))
                continue;
            const QString key = found->toLower();
            if (!byIdentifier.contains(key))
                identifierOrder.append(key);
            byIdentifier[key].append({place.folder + u'/' + entry.name, place.label});
        }
    }
    QList<OrphanedFile> result;
    for (const QString& key : identifierOrder) {
        const QList<LeftEntry>& entries = byIdentifier.value(key);
        const bool hasSavedState = std::any_of(entries.begin(), entries.end(), [](const LeftEntry& entry) {
            return entry.place == savedStateLabel();
        });
        if (!hasSavedState)
            continue;
        const LeftEntry& first = entries.first();
        QStringList suffixes{QString()};
        for (const Place& place : places) {
            if (place.label == first.place) {
                suffixes = place.suffixes;
                break;
            }
        }
        const auto reported = identifier(first.path.section(u'/', -1), suffixes);
        if (!reported || (isRegistered && isRegistered(*reported)))
            continue;
        for (const LeftEntry& entry : entries)
            result.append({entry.path, *reported, entry.place, 0});
    }
    measureLeftEntries(result, isCancelled, pool);
    if (isCancelled && isCancelled())
        return {};
    std::stable_sort(result.begin(), result.end(), [](const OrphanedFile& left, const OrphanedFile& right) {
        return left.bytes > right.bytes;
    });
    return result;
}

} // namespace Features::Storage
