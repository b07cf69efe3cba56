#pragma once

#include "Features/Environment/PathEntry.h"

#include <functional>
#include <optional>

namespace Features::Environment {

// Takes a PATH apart and marks each entry's problems.
class PathInspector {
public:
    // The two questions asked of the file system, so tests can answer them.
    struct Facts {
        std::function<bool(const QString&)> exists;
        std::function<bool(const QString&)> isDirectory;

        static Facts real();
    };

    // One entry per component, empty ones included, in PATH order.
    static QList<PathEntry> inspect(const QString& path, const Facts& facts);
    // "1 empty entry, 2 missing, 1 duplicate": serious kinds first; none when sound.
    static std::optional<QString> summary(const QList<PathEntry>& entries);
};

} // namespace Features::Environment
