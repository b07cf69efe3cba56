#include "Features/RecentFiles/RecentFileKind.h"

namespace Features::RecentFiles {

const QList<RecentFileKind>& RecentFileNames::allKinds()
{
    static const QList<RecentFileKind> kinds{RecentFileKind::screenshot, RecentFileKind::screenRecording,
                                             RecentFileKind::download, RecentFileKind::other};
    return kinds;
}

QString RecentFileNames::rawValue(RecentFileKind kind)
{
    switch (kind) {
    case RecentFileKind::screenshot: return QStringLiteral("screenshot");
    case RecentFileKind::screenRecording: return QStringLiteral("screenRecording");
    case RecentFileKind::download: return QStringLiteral("download");
    case RecentFileKind::other: return QStringLiteral("other");
    }
    return {};
}

std::optional<RecentFileKind> RecentFileNames::kind(const QString& rawValue)
{
    for (RecentFileKind kind : allKinds()) {
        if (RecentFileNames::rawValue(kind) == rawValue)
            return kind;
    }
    return std::nullopt;
}

const QList<RecentFileAge>& RecentFileNames::allAges()
{
    static const QList<RecentFileAge> ages{RecentFileAge::any, RecentFileAge::today, RecentFileAge::yesterday,
                                           RecentFileAge::thisWeek};
    return ages;
}

QString RecentFileNames::rawValue(RecentFileAge age)
{
    switch (age) {
    case RecentFileAge::any: return QStringLiteral("any");
    case RecentFileAge::today: return QStringLiteral("today");
    case RecentFileAge::yesterday: return QStringLiteral("yesterday");
    case RecentFileAge::thisWeek: return QStringLiteral("thisWeek");
    }
    return {};
}

std::optional<RecentFileAge> RecentFileNames::age(const QString& rawValue)
{
    for (RecentFileAge age : allAges()) {
        if (RecentFileNames::rawValue(age) == rawValue)
            return age;
    }
    return std::nullopt;
}

} // namespace Features::RecentFiles
