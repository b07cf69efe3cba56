#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Platform {

// The machine's performance counters, published as named channels in
// groups and subgroups: counters that only grow (energy) and state channels
// that count the time spent in each of their states (performance states).
// Callers take two samples and compare them. Every call blocks its thread
// while the counters are read, so callers use their own queue; calls may come
// from several threads at once.
class PerformanceReports {
public:
    struct Channel {
        QString group;
        std::optional<QString> subgroup;
        QString name;
        QString unit; // as the source spells it; empty when none
        bool operator==(const Channel&) const = default;

        // Whether it belongs to the group, or to the subgroup of it when one is named.
        bool isIn(const QString& inGroup, const std::optional<QString>& inSubgroup) const
        {
            return group == inGroup && (!inSubgroup || subgroup == inSubgroup);
        }
    };

    // One source counter. A counter that reaches `range` starts again from 0;
    // a `range` of 0 means it never wraps.
    struct Counter {
        qint64 count = 0;
        qint64 range = 0;
    };

    struct State {
        QString name;
        qint64 residency = 0;
    };

    // A channel's counts at one moment: its simple value is the sum of its
    // counters' changes; a state channel has states instead.
    struct Reading {
        Channel channel;
        QList<Counter> counters;
        QList<State> states;
    };

    virtual ~PerformanceReports() = default;

    // False when the machine publishes no channel at all.
    virtual bool isAvailable() = 0;
    // The channels of a group, or of one subgroup of it; empty when none.
    virtual QList<Channel> channels(const QString& group, const std::optional<QString>& subgroup) = 0;
    // The current counts of the given channels, leaving out those that cannot
    // be read now; nothing when none can.
    virtual std::optional<QList<Reading>> sample(const QList<Channel>& channels) = 0;
};

} // namespace Platform
