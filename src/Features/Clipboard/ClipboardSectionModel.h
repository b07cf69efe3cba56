#pragma once

#include "Features/Clipboard/ClipboardEntry.h"

#include <QList>
#include <QUuid>

#include <optional>

namespace Features::Clipboard {

// The panel's Clipboard section without its widgets: its texts, the entries
// it lists, and which entry shows the copied tick. A tick lasts 1.2 s from
// the use that set it; using another entry moves it, and the first entry's
// removal, when due, leaves the new tick alone.
class ClipboardSectionModel {
public:
    static constexpr int tickMilliseconds = 1200;
    static constexpr int shownEntries = 4;

    // "1 item kept", "0 items kept"; pinned entries count.
    static QString countLine(qsizetype entries);
    static qsizetype unpinnedCount(const QList<ClipboardEntry>& entries);
    // "Clear 1 unpinned entry?", "Clear 12 unpinned entries?".
    static QString clearTitle(qsizetype unpinned);
    static QString clearMessage() { return QStringLiteral("Pinned entries stay. There is no way to get the rest back."); }
    // The first four, in the history's order.
    static QList<ClipboardEntry> shown(const QList<ClipboardEntry>& entries);
    static QString rowTooltip(bool pasteOnSelect);

    const std::optional<QUuid>& copied() const { return m_copied; }
    // Shows the tick on `id`; the number to hand back to `expire` when the
    // tick is due. Using the ticked entry again keeps the tick's number, so
    // it does not last longer.
    int markCopied(const QUuid& id);
    // Takes the tick away if it is still the one `generation` set.
    void expire(int generation);

private:
    std::optional<QUuid> m_copied;
    int m_generation = 0;
};

} // namespace Features::Clipboard
