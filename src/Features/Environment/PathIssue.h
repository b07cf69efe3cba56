#pragma once

#include <QString>

namespace Features::Environment {

// A problem of one PATH entry; the serious ones make the shell look in
// whatever folder it happens to stand in.
enum class PathIssue { duplicate, missing, notADirectory, relative, empty };

bool isSerious(PathIssue issue);
QString rawValue(PathIssue issue);
// The word the one-line summary counts it by.
QString summaryWord(PathIssue issue);

} // namespace Features::Environment
