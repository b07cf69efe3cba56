#include "Features/Clipboard/ClipboardRetention.h"

#include "Features/Clipboard/ClipboardEntry.h"

namespace Features::Clipboard {

QSet<QUuid> ClipboardRetention::expired(const QList<ClipboardEntry>& entries, int days, const QDateTime& now)
{
    QSet<QUuid> ids;
    if (days < 1)
        return ids;
    const QDateTime cutoff = now.addSecs(-qint64(days) * 24 * 3600);
    for (const ClipboardEntry& entry : entries)
        if (!entry.isPinned && entry.lastUsedAt < cutoff)
            ids.insert(entry.id);
    return ids;
}

} // namespace Features::Clipboard
