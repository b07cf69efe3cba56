#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::RecentFiles {

// What a recent file is, for the person's filter.
enum class RecentFileKind { screenshot, screenRecording, download, other };

// How recent a file must be.
enum class RecentFileAge { any, today, yesterday, thisWeek };

// The stored names of the kinds and ages, which are also their identities.
class RecentFileNames {
public:
    static const QList<RecentFileKind>& allKinds();
    static QString rawValue(RecentFileKind kind);
    static std::optional<RecentFileKind> kind(const QString& rawValue);

    static const QList<RecentFileAge>& allAges();
    static QString rawValue(RecentFileAge age);
    static std::optional<RecentFileAge> age(const QString& rawValue);
};

} // namespace Features::RecentFiles
