#include "Features/Storage/Scan/DownloadScanner.h"

#include "Base/Files/DirectorySizer.h"
#include "Features/Storage/Scan/FolderEntry.h"
#include "Features/Storage/Scan/StorageWalkOptions.h"

#include <QStandardPaths>

#include <algorithm>

namespace Features::Storage {

namespace {

QString lowerCasedExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot <= 0 ? QString() : name.mid(dot + 1).toLower();
}

} // namespace

const QSet<QString>& DownloadScanner::installerExtensions()
{
    static const QSet<QString> extensions{QStringLiteral("dmg"), QStringLiteral("pkg"), QStringLiteral("mpkg"),
        QStringLiteral("xip"), QStringLiteral("iso")};
    return extensions;
}

QString DownloadScanner::downloadsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QList<DownloadCandidate> DownloadScanner::scan(const QString& folder, const QDateTime& now, const CancellationCheck& isCancelled,
                                               QThreadPool* pool)
{
    QList<DownloadCandidate> found;
    for (const FolderEntry& entry : FolderEntry::list(folder)) {
        if (isCancelled && isCancelled())
            break;
        if (entry.name.startsWith(u'.'))
            continue;
        const QDateTime modified = entry.modifiedAt.value_or(distantPast());
        const QDateTime accessed = entry.accessedAt.value_or(distantPast());
        const QDateTime lastUsed = accessed >= modified ? accessed : modified;
        // There are no package folders here: every folder is a plain one.
        const bool isFolder = entry.isDirectory;
        const double days = double(lastUsed.msecsTo(now)) / 1000.0 / 86400.0;
        DownloadCandidate::Kind kind;
        if (!isFolder && installerExtensions().contains(lowerCasedExtension(entry.name)) && days >= installerDays)
            kind = DownloadCandidate::Kind::installer;
        else if (days >= oldDays)
            kind = DownloadCandidate::Kind::old;
        else
            continue;
        const QString path = folder + u'/' + entry.name;
        qint64 bytes = entry.allocatedBytes;
        if (isFolder) {
            const auto measured = Base::DirectorySizer::measure(path, isCancelled, storageWalkOptions(pool));
            bytes = measured ? measured->bytes : 0;
        }
        found.append({path, bytes, lastUsed, kind});
    }
    std::stable_sort(found.begin(), found.end(), [](const DownloadCandidate& left, const DownloadCandidate& right) {
        return left.bytes > right.bytes;
    });
    return found;
}

} // namespace Features::Storage
