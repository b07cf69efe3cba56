#pragma once

#include "Base/Result.h"
#include "Features/WhatsNew/ReleaseNotes.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace Features::WhatsNew {

// The release notes compiled into the program, every release in any order.
struct ReleaseNotesFile {
    QList<ReleaseNotes> releases;

    bool operator==(const ReleaseNotesFile&) const = default;

    // Strict: every required key present with its type, each "build" a JSON
    // integer within 2^53 (a fraction or a larger magnitude is refused);
    // one fault refuses the whole file, with a sentence saying where.
    static Base::Result<ReleaseNotesFile> decode(const QByteArray& json);
    // The bundled file; a decoding fault is logged once and gives nothing.
    static std::optional<ReleaseNotesFile> bundled();
    // The same for a file at `path`; one that cannot be read gives nothing
    // silently.
    static std::optional<ReleaseNotesFile> load(const QString& path);
};

} // namespace Features::WhatsNew
