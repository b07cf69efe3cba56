#include "Features/ScreenText/RecentCaptures.h"

#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>
#include <cstdlib>

namespace Features::ScreenText {

namespace {

QList<RecentCaptures::Candidate> recentCapturesList(const QString& folder,
                                                   std::optional<RecentCaptures::Kind> (*kindOf)(const QString&))
{
    QList<RecentCaptures::Candidate> candidates;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden
                                                     | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : names) {
        if (!kindOf(name))
            continue;
        const QFileInfo info(folder + u'/' + name);
        if (info.isSymLink() || !info.isFile())
            continue;
        QDateTime modified = info.lastModified();
        if (!modified.isValid())
            modified = QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
        candidates.append({info.filePath(), modified, info.size()});
    }
    return candidates;
}

QString recentCapturesName(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

QString RecentCaptures::rawValue(Kind kind)
{
    switch (kind) {
    case Kind::screenshot: return QStringLiteral("Screenshot");
    case Kind::recording: return QStringLiteral("Recording");
    case Kind::scrolling: return QStringLiteral("Scrolling screenshot");
    case Kind::annotated: return QStringLiteral("Annotated screenshot");
    }
    return {};
}

std::optional<RecentCaptures::Kind> RecentCaptures::kindFromRawValue(const QString& raw)
{
    for (Kind kind : {Kind::screenshot, Kind::recording, Kind::scrolling, Kind::annotated}) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

std::optional<RecentCaptures::Kind> RecentCaptures::keptKind(const QString& fileName)
{
    if (fileName.startsWith(QLatin1String("Tessary Screenshot ")))
        return Kind::screenshot;
    if (fileName.startsWith(QLatin1String("Tessary Recording ")))
        return Kind::recording;
    return std::nullopt;
}

std::optional<RecentCaptures::Kind> RecentCaptures::temporaryKind(const QString& fileName)
{
    if (fileName.startsWith(QLatin1String("recording-")))
        return Kind::recording;
    if (fileName.startsWith(QLatin1String("scrolling-")))
        return Kind::scrolling;
    if (fileName.startsWith(QLatin1String("annotated-")))
        return Kind::annotated;
    if (fileName.startsWith(QLatin1String("capture-")))
        return QFileInfo(fileName).suffix().toLower() == QLatin1String("mov") ? Kind::recording : Kind::screenshot;
    return std::nullopt;
}

QList<RecentCaptures::Capture> RecentCaptures::current(const std::optional<QString>& screenshotFolder,
                                                       const QString& temporaryFolder)
{
    const QList<Candidate> kept = screenshotFolder ? recentCapturesList(*screenshotFolder, &keptKind) : QList<Candidate>{};
    const QList<Candidate> temporary = temporaryFolder.isEmpty() ? QList<Candidate>{}
                                                                 : recentCapturesList(temporaryFolder, &temporaryKind);
    return select(kept, temporary, limit);
}

QList<RecentCaptures::Capture> RecentCaptures::select(const QList<Candidate>& kept, const QList<Candidate>& temporary,
                                                      int limit)
{
    QList<Capture> captures;
    for (const Candidate& candidate : kept) {
        if (const auto kind = keptKind(recentCapturesName(candidate.path)))
            captures.append({candidate.path, *kind, candidate.modifiedAt, candidate.size, true});
    }
    const qsizetype keptCount = captures.size();
    for (const Candidate& candidate : temporary) {
        const auto kind = temporaryKind(recentCapturesName(candidate.path));
        if (!kind)
            continue;
        const bool twin = std::any_of(captures.cbegin(), captures.cbegin() + keptCount, [&](const Capture& keptOne) {
            return keptOne.size == candidate.size
                && std::llabs(keptOne.modifiedAt.msecsTo(candidate.modifiedAt)) < 1000;
        });
        if (!twin)
            captures.append({candidate.path, *kind, candidate.modifiedAt, candidate.size, false});
    }
    std::stable_sort(captures.begin(), captures.end(), [](const Capture& a, const Capture& b) {
        if (a.modifiedAt != b.modifiedAt)
            return a.modifiedAt > b.modifiedAt;
        return a.path < b.path;
    });
    if (captures.size() > limit)
        captures.resize(limit);
    return captures;
}

} // namespace Features::ScreenText
