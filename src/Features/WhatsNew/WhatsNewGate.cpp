#include "Features/WhatsNew/WhatsNewGate.h"

#include <algorithm>

namespace Features::WhatsNew {

QList<ReleaseNotes> WhatsNewGate::releases(const ReleaseNotesFile& file, qint64 currentBuild,
                                           std::optional<qint64> lastSeenBuild)
{
    QList<ReleaseNotes> selected;
    for (const ReleaseNotes& release : file.releases) {
        const bool above = lastSeenBuild ? release.build > *lastSeenBuild : release.build == currentBuild;
        if (above && release.build <= currentBuild)
            selected.append(release);
    }
    std::stable_sort(selected.begin(), selected.end(),
                     [](const ReleaseNotes& left, const ReleaseNotes& right) { return left.build > right.build; });
    return selected;
}

QList<ReleaseNoteEntry> WhatsNewGate::visible(const QList<ReleaseNoteEntry>& entries, const QSet<QString>& enabled,
                                              const QSet<QString>& known)
{
    QList<ReleaseNoteEntry> shown;
    for (const ReleaseNoteEntry& entry : entries) {
        if (entry.placeholder)
            continue;
        if (entry.feature == QLatin1String("all") || !known.contains(entry.feature) || enabled.contains(entry.feature))
            shown.append(entry);
    }
    return shown;
}

} // namespace Features::WhatsNew
