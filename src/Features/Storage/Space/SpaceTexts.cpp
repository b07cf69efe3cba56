#include "Features/Storage/Space/SpaceTexts.h"

#include "Base/Text/ByteFormatting.h"
#include "Base/Text/FixedDecimals.h"
#include "Features/RecentFiles/RecentFile.h"

#include <algorithm>

namespace Features::Storage {

namespace {

QString spaceSizeText(qint64 bytes)
{
    return Base::ByteFormatting::size(quint64(std::max<qint64>(bytes, 0)));
}

QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

QString SpaceTexts::kindLabel(FolderKind kind)
{
    switch (kind) {
    case FolderKind::cache:
        return QStringLiteral("Caches and package managers");
    case FolderKind::build:
        return QStringLiteral("Build output");
    case FolderKind::aiModels:
        return QStringLiteral("AI models");
    case FolderKind::other:
        break;
    }
    return QStringLiteral("Everything else");
}

QList<FolderKind> SpaceTexts::kindsPresent(const QList<FolderItem>& entries)
{
    QList<FolderKind> kinds;
    for (FolderKind kind : {FolderKind::cache, FolderKind::build, FolderKind::aiModels, FolderKind::other}) {
        if (std::any_of(entries.begin(), entries.end(), [kind](const FolderItem& item) { return item.kind == kind; }))
            kinds.append(kind);
    }
    return kinds;
}

QString SpaceTexts::crumbName(const QString& path, int index, const QList<LargeFileScanner::Root>& roots)
{
    if (index == 0) {
        for (const LargeFileScanner::Root& root : roots) {
            if (root.path == path)
                return root.name;
        }
    }
    return lastComponent(path);
}

QString SpaceTexts::lastComponent(const QString& path)
{
    const QString trimmed = path.size() > 1 && path.endsWith(u'/') ? path.chopped(1) : path;
    const QString last = trimmed.section(u'/', -1);
    return last.isEmpty() ? trimmed : last;
}

QString SpaceTexts::tilde(const QString& path, const QString& home)
{
    if (path == home)
        return QStringLiteral("~");
    if (path.startsWith(home + u'/'))
        return u'~' + path.mid(home.size());
    return path;
}

QList<SpaceTexts::Fact> SpaceTexts::summaryFacts(const QList<FolderItem>& entries, std::optional<double> lastScanSeconds)
{
    qint64 files = 0;
    for (const FolderItem& item : entries)
        files += item.items - item.sharedFiles;
    QList<Fact> facts{{QStringLiteral("Items here"), QString::number(entries.size())},
        {QStringLiteral("Files inside"), QString::number(files)}};
    if (lastScanSeconds)
        facts.append({QStringLiteral("Measured in"), Base::FixedDecimals::text(*lastScanSeconds, 1) + QStringLiteral(" s")});
    return facts;
}

std::optional<double> SpaceTexts::share(const FolderItem& child, std::optional<qint64> capacity)
{
    if (!capacity || *capacity <= 0)
        return std::nullopt;
    return double(child.allocatedBytes) / double(*capacity);
}

QList<SpaceTexts::Fact> SpaceTexts::detailFacts(const FolderItem& child, const QString& volumeName,
                                               std::optional<double> share, const QDateTime& now)
{
    const QString none = QStringLiteral("-");
    QList<Fact> facts{{QStringLiteral("Logical size"), child.logicalBytes ? spaceSizeText(*child.logicalBytes) : none}};
    if (child.isDirectory)
        facts.append({QStringLiteral("Files"), QString::number(child.items)});
    else
        facts.append({QStringLiteral("Kind"), QStringLiteral("File")});
    facts.append({QStringLiteral("Share of ") + volumeName, share ? Base::FixedDecimals::text(*share * 100, 1) + QStringLiteral("%") : none});
    facts.append({QStringLiteral("Modified"),
        child.modifiedAt ? RecentFiles::RecentFile::ago(*child.modifiedAt, now) : none});
    if (child.kind != FolderKind::other)
        facts.append({QStringLiteral("Looks like"), kindLabel(child.kind)});
    return facts;
}

qreal SpaceTexts::shareBarWidth(double share, qreal trackWidth)
{
    const qreal filled = share < 1 ? qreal(share) * trackWidth : trackWidth;
    return std::max<qreal>(filled, 3);
}

QString SpaceTexts::refusal(const FolderItem& child, const QString& home)
{
    if (parentOf(child.path) == home) {
        return lastComponent(child.path)
            + QStringLiteral(" is one of your computer's standard folders. What is inside it can be cleaned up, never "
                             "the folder itself.");
    }
    return QStringLiteral(
        "Tessary only removes things inside your home folder or on an external drive, never the system's own files.");
}

} // namespace Features::Storage
