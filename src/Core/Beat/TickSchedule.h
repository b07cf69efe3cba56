#pragma once

#include <QList>
#include <QtGlobal>

#include <map>

namespace Core {

// When each periodic refresh of a thread is due, on one beat: the beat is the
// shortest period asked for, and beats fall on whole multiples of it on the
// monotonic clock, so every refresh runs on a wake-up another one needed too.
// A longer period runs on the beat nearest its due time, and on average at
// its own period. Times are milliseconds of a monotonic clock.
class TickSchedule {
public:
    using Id = quint64;

    // Due first a period after now.
    Id add(qint64 periodMs, qint64 nowMs);
    void remove(Id id);
    bool contains(Id id) const;
    bool isEmpty() const;

    // The shortest period asked for; 0 while nothing is.
    qint64 beatMs() const;
    // The first whole multiple of the beat after now.
    qint64 nextBeatAfter(qint64 nowMs) const;
    // Those whose time has come on a beat at now, each moved to its next due time.
    QList<Id> takeDue(qint64 nowMs);

private:
    struct Entry {
        qint64 periodMs = 0;
        qint64 dueMs = 0;
    };
    std::map<Id, Entry> m_entries;
    Id m_nextId = 1;
};

} // namespace Core
