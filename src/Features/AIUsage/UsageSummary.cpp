#include "Features/AIUsage/UsageSummary.h"

#include "Base/Text/FixedDecimals.h"

#include <QHash>

#include <algorithm>

namespace Features::AIUsage {

QList<UsageSummary::Row> UsageSummary::rows(const QHash<QString, int64_t>& tally)
{
    QList<UsageSummary::Row> rows;
    rows.reserve(tally.size());
    for (auto it = tally.cbegin(); it != tally.cend(); ++it)
        rows.append({it.key(), it.value()});
    // Equal totals fall back on the name, so a redraw never swaps them.
    std::stable_sort(rows.begin(), rows.end(), [](const UsageSummary::Row& a, const UsageSummary::Row& b) {
        return a.tokens != b.tokens ? a.tokens > b.tokens : a.name < b.name;
    });
    return rows;
}

UsageSummary UsageSummary::make(const QList<UsageEvent>& events, const QDateTime& now, const QTimeZone& zone)
{
    const QDate todayDate = now.toTimeZone(zone).date();
    const QDateTime startOfToday = todayDate.startOfDay(zone);
    const QDate weekStartDate = todayDate.addDays(-6);
    QDateTime weekStart = weekStartDate.isValid() ? weekStartDate.startOfDay(zone) : startOfToday;
    if (!weekStart.isValid())
        weekStart = startOfToday;
    const QDateTime fiveHoursAgo = now.addSecs(-18000);
    // Where each of the seven days begins, so no event is moved into the zone.
    std::array<QDateTime, 7> dayStarts;
    for (int i = 0; i < 7; ++i)
        dayStarts[size_t(i)] = i == 0 ? weekStart : weekStartDate.addDays(i).startOfDay(zone);

    UsageSummary summary;
    QHash<QString, int64_t> models;
    QHash<QString, int64_t> projects;
    for (const UsageEvent& event : events) {
        if (event.timestamp < weekStart || event.timestamp > now)
            continue;
        const int64_t tokens = event.tokens();
        summary.lastSevenDays += tokens;
        if (event.timestamp >= startOfToday)
            summary.today += tokens;
        if (event.timestamp >= fiveHoursAgo)
            summary.lastFiveHours += tokens;
        size_t day = 6;
        while (day > 0 && event.timestamp < dayStarts[day])
            --day;
        summary.perDay[day] += tokens;
        models[event.model] += tokens;
        projects[event.project] += tokens;
        summary.byTool[event.tool] += tokens;
        summary.weekInput += event.input;
        summary.weekOutput += event.output;
        summary.weekCacheRead += event.cacheRead;
        summary.weekCacheWrite += event.cacheWrite;
    }
    summary.byModel = rows(models);
    summary.byProject = rows(projects);
    return summary;
}

QString UsageSummary::compact(int64_t count)
{
    const double n = double(count);
    if (count >= 1000000000)
        return Base::FixedDecimals::text(n / 1e9, 1) + u'B';
    if (count >= 1000000)
        return Base::FixedDecimals::text(n / 1e6, 1) + u'M';
    if (count >= 10000)
        return Base::FixedDecimals::text(n / 1000, 0) + u'K';
    if (count >= 1000)
        return Base::FixedDecimals::text(n / 1000, 1) + u'K';
    return QString::number(count);
}

} // namespace Features::AIUsage
