#include "Features/Sound/AudioPriority.h"

#include <QSet>

namespace Features::Sound {

QList<Core::AudioPriorityEntry> AudioPriority::adding(const Core::AudioPriorityEntry& entry,
                                                      QList<Core::AudioPriorityEntry> list)
{
    for (Core::AudioPriorityEntry& listed : list) {
        if (listed.uid == entry.uid) {
            listed.name = entry.name;
            return list;
        }
    }
    list.append(entry);
    return list;
}

QList<Core::AudioPriorityEntry> AudioPriority::moving(const QList<qsizetype>& from, qsizetype to,
                                                      const QList<Core::AudioPriorityEntry>& list)
{
    const QSet<qsizetype> moved(from.cbegin(), from.cend());
    QList<Core::AudioPriorityEntry> before;
    QList<Core::AudioPriorityEntry> carried;
    QList<Core::AudioPriorityEntry> after;
    for (qsizetype index = 0; index < list.size(); ++index) {
        if (moved.contains(index))
            carried.append(list[index]);
        else
            (index < to ? before : after).append(list[index]);
    }
    return before + carried + after;
}

QList<Core::AudioPriorityEntry> AudioPriority::stepping(const Core::AudioPriorityEntry& entry, int by,
                                                        QList<Core::AudioPriorityEntry> list)
{
    const qsizetype index = list.indexOf(entry);
    const qsizetype target = index + by;
    if (index < 0 || target < 0 || target >= list.size())
        return list;
    list.swapItemsAt(index, target);
    return list;
}

QList<Core::AudioPriorityEntry> AudioPriority::removing(const QString& uid, QList<Core::AudioPriorityEntry> list)
{
    list.removeIf([&uid](const Core::AudioPriorityEntry& entry) { return entry.uid == uid; });
    return list;
}

} // namespace Features::Sound
