#pragma once

#include "Features/WhatsNew/ReleaseNotesFile.h"

#include <QSet>
#include <QString>

#include <optional>

namespace Features::WhatsNew {

// Which releases and entries What's New shows. Pure.
class WhatsNewGate {
public:
    // Releases above the last-seen build up to the current one, highest
    // first, file order kept among equal builds; with nothing seen, only the
    // current build's own.
    static QList<ReleaseNotes> releases(const ReleaseNotesFile& file, qint64 currentBuild,
                                        std::optional<qint64> lastSeenBuild);
    // Entries in order, less placeholders and those tagged with a known
    // section that is not enabled; tags compare exactly.
    static QList<ReleaseNoteEntry> visible(const QList<ReleaseNoteEntry>& entries, const QSet<QString>& enabled,
                                           const QSet<QString>& known);
};

} // namespace Features::WhatsNew
