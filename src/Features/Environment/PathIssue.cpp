#include "Features/Environment/PathIssue.h"

namespace Features::Environment {

bool isSerious(PathIssue issue)
{
    return issue == PathIssue::relative || issue == PathIssue::empty;
}

QString rawValue(PathIssue issue)
{
    switch (issue) {
    case PathIssue::duplicate: return QStringLiteral("duplicate");
    case PathIssue::missing: return QStringLiteral("missing");
    case PathIssue::notADirectory: return QStringLiteral("notADirectory");
    case PathIssue::relative: return QStringLiteral("relative");
    case PathIssue::empty: return QStringLiteral("empty");
    }
    return {};
}

QString summaryWord(PathIssue issue)
{
    switch (issue) {
    case PathIssue::notADirectory: return QStringLiteral("not a directory");
    case PathIssue::empty: return QStringLiteral("empty entry");
    default: return rawValue(issue);
    }
}

} // namespace Features::Environment
