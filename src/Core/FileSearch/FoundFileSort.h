#pragma once

#include <QString>

#include <optional>

namespace Core {

// The orders the Find page can show its results in.
enum class FoundFileSort { bestMatch, name, size, date };

QString rawValue(FoundFileSort sort);

} // namespace Core
