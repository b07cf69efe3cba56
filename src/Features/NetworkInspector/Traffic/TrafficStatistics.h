#pragma once

#include "Features/NetworkInspector/Traffic/CapturedExchange.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Features::NetworkInspector {

// A summary of captured exchanges in one pass: totals, the last five minutes,
// the busiest hosts and apps, statuses, slowest and failing endpoints, and
// the findings worth a look. Every row that names exchanges carries a filter
// query that shows them. Pure.
struct TrafficStatistics {
    struct Count {
        QString name;
        qint64 count = 0;
        bool operator==(const Count&) const = default;
    };
    struct Timed {
        QString endpoint;
        double duration = 0; // seconds
        QString filter;
        bool operator==(const Timed&) const = default;
    };
    struct FailureGroup {
        QString endpoint;
        qint64 count = 0;
        QString lastReason;
        QDateTime latest;
        QString filter;
        bool operator==(const FailureGroup&) const = default;
    };
    struct Insight {
        enum class Tone { failure, warning, info, volume };
        Tone tone = Tone::info;
        QString text;
        std::optional<QString> filter;
        bool operator==(const Insight&) const = default;
    };

    // How far back "recent" reaches, in seconds.
    static constexpr qint64 window = 300;
    static constexpr qsizetype rankedRows = 8;
    static constexpr qsizetype slowestRows = 5;

    qint64 total = 0;
    qint64 failed = 0;
    qint64 slow = 0;
    qint64 blocked = 0;
    qint64 uploaded = 0;
    qint64 downloaded = 0;
    qint64 recentBytes = 0;
    double requestsPerMinute = 0;
    QList<Count> topDomains;
    QList<Count> topApps;
    QList<Count> statuses;
    QList<Timed> slowest;
    QList<FailureGroup> failures;
    QList<Insight> insights;

    bool operator==(const TrafficStatistics&) const = default;

    static TrafficStatistics compute(const QList<CapturedExchange>& exchanges, const QDateTime& now);
};

} // namespace Features::NetworkInspector
