#pragma once

#include <QString>

namespace Features::WhatsNew {

// One change of a release: its headline, one sentence, and the tag of what
// it concerns (a panel section's name, "all", or any other word).
struct ReleaseNoteEntry {
    QString title;
    QString sentence;
    QString feature;
    bool placeholder = false; // never shown

    bool operator==(const ReleaseNoteEntry&) const = default;
};

} // namespace Features::WhatsNew
