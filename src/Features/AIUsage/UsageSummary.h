#pragma once

#include "Features/AIUsage/AITool.h"
#include "Features/AIUsage/UsageEvent.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <array>
#include <cstdint>
#include <map>

namespace Features::AIUsage {

// The token totals every view shows: today, the last five hours, the last
// seven calendar days by day, model, project, tool and kind.
struct UsageSummary {
    struct Row {
        QString name;
        int64_t tokens = 0;
        bool operator==(const Row&) const = default;
    };

    int64_t today = 0;
    int64_t lastFiveHours = 0;
    int64_t lastSevenDays = 0;
    std::array<int64_t, 7> perDay{}; // oldest first; the last is today
    QList<Row> byModel;              // largest first
    QList<Row> byProject;
    std::map<AITool, int64_t> byTool; // a tool without events has no entry
    int64_t weekInput = 0;
    int64_t weekOutput = 0;
    int64_t weekCacheRead = 0;
    int64_t weekCacheWrite = 0;

    bool operator==(const UsageSummary&) const = default;

    // `zone` decides where days begin. Pure.
    static UsageSummary make(const QList<UsageEvent>& events, const QDateTime& now,
                             const QTimeZone& zone = QTimeZone::systemTimeZone());

    // Rows of a tally, largest first; equal totals by name.
    static QList<Row> rows(const QHash<QString, int64_t>& tally);

    // 1234 reads 1.2K, 12345 reads 12K, 2500000000 reads 2.5B.
    static QString compact(int64_t count);
};

} // namespace Features::AIUsage
