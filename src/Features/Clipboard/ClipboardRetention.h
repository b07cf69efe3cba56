#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QUuid>

namespace Features::Clipboard {

struct ClipboardEntry;

// Which entries are old enough to drop: unpinned ones last used more than
// `days` days before now. Fewer than 1 day keeps everything.
class ClipboardRetention {
public:
    static QSet<QUuid> expired(const QList<ClipboardEntry>& entries, int days, const QDateTime& now);
};

} // namespace Features::Clipboard
