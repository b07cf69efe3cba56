#pragma once

#include "Features/Environment/PathIssue.h"

#include <QList>

namespace Features::Environment {

// One component of a PATH as written, with its problems.
struct PathEntry {
    int position = 0;
    QString raw = {};
    QList<PathIssue> issues = {};

    // "3-/usr/local/bin": equal entries at two places stay apart.
    QString id() const { return QString::number(position) + u'-' + raw; }
    bool operator==(const PathEntry&) const = default;
};

} // namespace Features::Environment
