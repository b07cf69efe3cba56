#pragma once

#include "Features/RecentFiles/RecentFileKind.h"

#include <QDateTime>
#include <QSet>

namespace Features::RecentFiles {

// The person's narrowing of the recent files by age and by kind; an empty
// kind set shows every kind.
struct RecentFileFilter {
    RecentFileAge age = RecentFileAge::any;
    QSet<RecentFileKind> kinds;

    bool operator==(const RecentFileFilter&) const = default;

    // Calendar days are those of `now`'s time zone.
    bool passesAge(const QDateTime& modifiedAt, const QDateTime& now) const;
    bool passesKind(RecentFileKind kind) const { return kinds.isEmpty() || kinds.contains(kind); }
};

} // namespace Features::RecentFiles
