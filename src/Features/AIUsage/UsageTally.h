#pragma once

#include "Features/AIUsage/UsageEvent.h"
#include "Features/AIUsage/UsageSummary.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QTimeZone>

#include <cstdint>
#include <map>
#include <optional>

namespace Features::AIUsage {

// Running totals of the scanner's events by calendar day, so a summary costs
// the days of a week and the replies of the last five hours rather than
// every event. Its summary equals `UsageSummary::make` over the same events.
// Not for several threads at once.
class UsageTally {
public:
    explicit UsageTally(QTimeZone zone = QTimeZone::systemTimeZone());

    // Every event afresh; `now` decides which replies are kept one by one.
    void reset(const QList<UsageEvent>& events, const QDateTime& now);
    void add(const UsageEvent& event);
    // Nothing when the clock went back past the replies kept one by one:
    // then only a reset can tell.
    std::optional<UsageSummary> summary(const QDateTime& now);

    // Follows a scanner: a new gathering resets, otherwise the appended
    // replies are added.
    UsageSummary follow(int64_t gathering, const QList<UsageEvent>& events, const QList<UsageEvent>& appended,
                        const QDateTime& now);

    // How far back before the five hours the replies stay kept one by one,
    // so a clock set back a little needs no reset.
    static constexpr int64_t slackMs = 3600 * 1000;

private:
    struct Count {
        int64_t tokens = 0;
        int64_t events = 0;
    };
    struct Day {
        int64_t tokens = 0;
        int64_t input = 0;
        int64_t output = 0;
        int64_t cacheRead = 0;
        int64_t cacheWrite = 0;
        QHash<QString, Count> models;
        QHash<QString, Count> projects;
        std::map<AITool, Count> tools;

        void add(const UsageEvent& event, int sign);
    };

    QDate dayOf(int64_t ms) const;
    void placeDays(const QDate& today);

    QTimeZone m_zone;
    std::map<QDate, Day> m_days;
    // Replies at or after m_keptFromMs, by time: the five hours, and today's
    // replies still ahead of the clock.
    std::multimap<int64_t, UsageEvent> m_recent;
    int64_t m_keptFromMs = 0;
    std::optional<int64_t> m_gathering;
    // Where the days around the last summary begin, to place a reply
    // without converting its time.
    struct DayStart {
        int64_t ms = 0;
        QDate date;
    };
    QList<DayStart> m_dayStarts;
    QDate m_daysPlacedFor;
};

} // namespace Features::AIUsage
