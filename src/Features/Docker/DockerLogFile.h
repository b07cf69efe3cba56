#pragma once

#include "Base/Result.h"

#include <QString>

namespace Features::Docker {

// Where a container's recent log is saved to be opened: a private folder
// of ours ("docker-logs" under the runtime folder), one file per container
// name, each new reading replacing the last.
class DockerLogFile {
public:
    // The private folder, made when missing.
    static QString folder();
    // Letters and digits of any script, "_", "." and "-" kept, every other
    // character "_"; "container" for an empty name.
    static QString safeName(const QString& containerName);
    static QString path(const QString& folder, const QString& containerName);

    // Writes `text` as UTF-8, owner-only, to a fresh temporary name
    // (exclusive, never through a link) and renames it over the file. A
    // folder that is a link, not ours, or open to others is refused.
    // Gives the file's path.
    static Base::Result<QString> save(const QString& folder, const QString& containerName, const QString& text);
};

} // namespace Features::Docker
