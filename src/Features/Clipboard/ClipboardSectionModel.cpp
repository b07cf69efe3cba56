#include "Features/Clipboard/ClipboardSectionModel.h"

#include <algorithm>

namespace Features::Clipboard {

QString ClipboardSectionModel::countLine(qsizetype entries)
{
    return entries == 1 ? QStringLiteral("1 item kept") : QString::number(entries) + QStringLiteral(" items kept");
}

qsizetype ClipboardSectionModel::unpinnedCount(const QList<ClipboardEntry>& entries)
{
    return std::count_if(entries.cbegin(), entries.cend(), [](const ClipboardEntry& entry) { return !entry.isPinned; });
}

QString ClipboardSectionModel::clearTitle(qsizetype unpinned)
{
    return QStringLiteral("Clear ") + QString::number(unpinned) + QStringLiteral(" unpinned entr")
           + (unpinned == 1 ? QStringLiteral("y") : QStringLiteral("ies")) + u'?';
}

QList<ClipboardEntry> ClipboardSectionModel::shown(const QList<ClipboardEntry>& entries)
{
    return entries.first(std::min<qsizetype>(entries.size(), shownEntries));
}

QString ClipboardSectionModel::rowTooltip(bool pasteOnSelect)
{
    return pasteOnSelect ? QStringLiteral("Paste into the app in front") : QStringLiteral("Copy");
}

int ClipboardSectionModel::markCopied(const QUuid& id)
{
    if (m_copied != id) {
        m_copied = id;
        ++m_generation;
    }
    return m_generation;
}

void ClipboardSectionModel::expire(int generation)
{
    if (generation == m_generation)
        m_copied.reset();
}

} // namespace Features::Clipboard
