#include "Features/Storage/Duplicates/DuplicatesPage.h"

#include "Features/Storage/Stage/CleanupStage.h"

#include <QFileInfo>

#include <algorithm>

namespace Features::Storage {

QString DuplicatesPage::tilde(const QString& path, const QString& home)
{
    if (path == home || path.startsWith(home + u'/'))
        return u'~' + path.mid(home.size());
    return path;
}

StagedItem DuplicatesPage::staged(const DuplicateFile& file, const DuplicateFile& kept, const QString& home)
{
    return {file.path,
            tilde(QFileInfo(file.path).path(), home),
            file.freedBytes(),
            ReclaimableItem::Safety::losesState,
            QStringLiteral("An identical copy, checked byte for byte against ") + tilde(kept.path, home)
                + QStringLiteral(", which stays."),
            QStringLiteral("Duplicates")};
}

std::optional<DuplicateFile> DuplicatesPage::keptFile(const DuplicateGroup& group,
                                                      const QHash<QString, QString>& keptCopy)
{
    const auto entry = keptCopy.constFind(group.digest);
    if (entry == keptCopy.constEnd())
        return std::nullopt;
    for (const DuplicateFile& file : group.files) {
        if (file.path == *entry)
            return file;
    }
    return std::nullopt;
}

qint64 DuplicatesPage::waste(const DuplicateGroup& group, const QHash<QString, QString>& keptCopy)
{
    const std::optional<DuplicateFile> kept = keptFile(group, keptCopy);
    return group.reclaimable(kept ? std::optional<QString>(kept->path) : std::nullopt);
}

qint64 DuplicatesPage::recoverable(const QList<DuplicateGroup>& groups, const QHash<QString, QString>& keptCopy)
{
    qint64 sum = 0;
    for (const DuplicateGroup& group : groups) {
        const auto entry = keptCopy.constFind(group.digest);
        sum += group.reclaimable(entry == keptCopy.constEnd() ? std::nullopt : std::optional<QString>(*entry));
    }
    return sum;
}

QList<DuplicateStager::Job> DuplicatesPage::rest(const DuplicateGroup& group, const DuplicateFile& kept)
{
    QList<DuplicateStager::Job> jobs;
    for (const DuplicateFile& file : group.files) {
        if (file.path != kept.path)
            jobs.append({file, kept, group});
    }
    return jobs;
}

QList<DuplicateStager::Job> DuplicatesPage::extras(const QList<DuplicateGroup>& groups,
                                                   const QHash<QString, QString>& keptCopy)
{
    QList<DuplicateStager::Job> jobs;
    for (const DuplicateGroup& group : groups) {
        if (const std::optional<DuplicateFile> kept = keptFile(group, keptCopy))
            jobs += rest(group, *kept);
    }
    return jobs;
}

bool DuplicatesPage::canAddRest(const DuplicateGroup& group, const QHash<QString, QString>& keptCopy,
                                bool stagerRunning, const CleanupStage& stage)
{
    const std::optional<DuplicateFile> kept = keptFile(group, keptCopy);
    if (!kept || stagerRunning || waste(group, keptCopy) == 0)
        return false;
    return std::any_of(group.files.cbegin(), group.files.cend(), [&](const DuplicateFile& file) {
        return file.path != kept->path && !stage.contains(file.path) && file.freedBytes() != 0;
    });
}

DuplicatesPage::CopyStatus DuplicatesPage::status(const DuplicateFile& file, bool isKept,
                                                  const std::optional<QString>& checking, const CleanupStage& stage)
{
    if (isKept)
        return CopyStatus::kept;
    if (checking == file.path)
        return CopyStatus::comparing;
    if (stage.contains(file.path))
        return CopyStatus::inCleanup;
    return file.freedBytes() != 0 ? CopyStatus::extra : CopyStatus::clone;
}

int DuplicatesPage::moreGroups(int groups, int shown)
{
    return shown < groups ? std::min(groups - shown, groupsPerPage) : 0;
}

} // namespace Features::Storage
