#include "Core/Beat/TickSchedule.h"

#include <algorithm>

namespace Core {

TickSchedule::Id TickSchedule::add(qint64 periodMs, qint64 nowMs)
{
    const qint64 period = std::max<qint64>(periodMs, 1);
    const Id id = m_nextId++;
    m_entries.emplace(id, Entry{period, nowMs + period});
    return id;
}

void TickSchedule::remove(Id id)
{
    m_entries.erase(id);
}

bool TickSchedule::contains(Id id) const
{
    return m_entries.count(id) != 0;
}

bool TickSchedule::isEmpty() const
{
    return m_entries.empty();
}

qint64 TickSchedule::beatMs() const
{
    qint64 shortest = 0;
    for (const auto& [id, entry] : m_entries)
        shortest = shortest == 0 ? entry.periodMs : std::min(shortest, entry.periodMs);
    return shortest;
}

qint64 TickSchedule::nextBeatAfter(qint64 nowMs) const
{
    const qint64 beat = beatMs();
    if (beat == 0)
        return nowMs;
    // Floor division, so that clocks before their epoch align too.
    const qint64 beats = nowMs >= 0 ? nowMs / beat : -((-nowMs + beat - 1) / beat);
    return (beats + 1) * beat;
}

QList<TickSchedule::Id> TickSchedule::takeDue(qint64 nowMs)
{
    // A beat runs whatever falls due before the beat after it would be nearer.
    const qint64 early = beatMs() / 2;
    QList<Id> due;
    for (auto& [id, entry] : m_entries) {
        if (entry.dueMs - early > nowMs)
            continue;
        due.append(id);
        entry.dueMs += entry.periodMs;
        // After a stall (a suspended machine) no run is owed for the beats missed.
        if (entry.dueMs - early <= nowMs)
            entry.dueMs = nowMs + entry.periodMs;
    }
    return due;
}

} // namespace Core
