#pragma once

#include "Core/Settings/Records/AudioPriorityEntry.h"

#include <QList>

namespace Features::Sound {

// Edits of a list of preferred devices, most preferred first.
class AudioPriority {
public:
    // A device already listed keeps its place and takes the new name;
    // another goes last.
    static QList<Core::AudioPriorityEntry> adding(const Core::AudioPriorityEntry& entry,
                                                  QList<Core::AudioPriorityEntry> list);
    // The entries at `from` moved before position `to`, keeping their order.
    static QList<Core::AudioPriorityEntry> moving(const QList<qsizetype>& from, qsizetype to,
                                                  const QList<Core::AudioPriorityEntry>& list);
    // The first entry equal to `entry` swapped with its neighbour `by` away
    // (-1 up, +1 down); the list as it was when there is none.
    static QList<Core::AudioPriorityEntry> stepping(const Core::AudioPriorityEntry& entry, int by,
                                                    QList<Core::AudioPriorityEntry> list);
    // Every entry with the uid gone.
    static QList<Core::AudioPriorityEntry> removing(const QString& uid, QList<Core::AudioPriorityEntry> list);
};

} // namespace Features::Sound
