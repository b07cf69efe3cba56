#pragma once

#include "Platform/Hardware/CPU/PerformanceReports.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Core {

// Subscribes to the machine's performance channel groups and turns samples
// into the change over each interval. Every call blocks its thread while the
// counters are read; callers use their own serial queue.
class PerformanceChannels {
public:
    struct State {
        QString name;
        qint64 residency = 0;
        bool operator==(const State&) const = default;
    };

    // One channel of a delta.
    struct Channel {
        QString group;
        std::optional<QString> subgroup;
        QString name;
        QString unit;
        qint64 integerValue = 0; // for simple channels, the change over the interval
        QList<State> states;     // for state channels, in state order; else empty
        bool operator==(const Channel&) const = default;
    };

    struct Group {
        QString group;
        std::optional<QString> subgroup; // none: the whole group
    };

    // The subscribed channels and the last sample taken. It belongs to one
    // caller, who calls it from one queue at a time.
    class Subscription {
    public:
        // The change of every channel since the previous successful call;
        // nothing at the first call, which only primes it, and when no
        // sample can be taken (the previous one is kept then).
        std::optional<QList<Channel>> delta();

    private:
        friend class PerformanceChannels;
        Subscription(Platform::PerformanceReports& reports, QList<Platform::PerformanceReports::Channel> channels);

        Platform::PerformanceReports* m_reports;
        QList<Platform::PerformanceReports::Channel> m_channels;
        std::optional<QList<Platform::PerformanceReports::Reading>> m_previous;
    };
    // Channels over `reports`, or null (logged) when they are unavailable.
    static std::unique_ptr<PerformanceChannels> create(Platform::PerformanceReports& reports);

    // A subscription to the channels of the given groups; nothing when the
    // list is empty or none of the groups has a channel.
    std::optional<Subscription> subscribe(const QList<Group>& groups) const;

private:
    explicit PerformanceChannels(Platform::PerformanceReports& reports);

    Platform::PerformanceReports& m_reports;
};

} // namespace Core
