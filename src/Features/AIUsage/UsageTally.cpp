#include "Features/AIUsage/UsageTally.h"

#include <algorithm>

namespace Features::AIUsage {

namespace usage_tally_detail {

constexpr int64_t fiveHoursMs = 18000 * 1000;

} // namespace usage_tally_detail

UsageTally::UsageTally(QTimeZone zone)
    : m_zone(std::move(zone))
{
}

void UsageTally::Day::add(const UsageEvent& event, int sign)
{
    const int64_t count = event.tokens();
    tokens += sign * count;
    input += sign * event.input;
    output += sign * event.output;
    cacheRead += sign * event.cacheRead;
    cacheWrite += sign * event.cacheWrite;
    const auto tally = [sign, count](Count& into) {
        into.tokens += sign * count;
        into.events += sign;
        return into.events == 0;
    };
    if (tally(models[event.model]))
        models.remove(event.model);
    if (tally(projects[event.project]))
        projects.remove(event.project);
    if (tally(tools[event.tool]))
        tools.erase(event.tool);
}

QDate UsageTally::dayOf(int64_t ms) const
{
    const auto after = std::upper_bound(m_dayStarts.cbegin(), m_dayStarts.cend(), ms,
                                        [](int64_t value, const DayStart& start) { return value < start.ms; });
    // The last start only closes the day before it.
    if (after != m_dayStarts.cbegin() && after != m_dayStarts.cend())
        return std::prev(after)->date;
    return QDateTime::fromMSecsSinceEpoch(ms, m_zone).date();
}

void UsageTally::placeDays(const QDate& today)
{
    m_daysPlacedFor = today;
    m_dayStarts.clear();
    // The retained eight days, and a little either side.
    for (int offset = -9; offset <= 2; ++offset) {
        const QDateTime start = today.addDays(offset).startOfDay(m_zone);
        if (start.isValid())
            m_dayStarts.append({start.toMSecsSinceEpoch(), today.addDays(offset)});
    }
}

void UsageTally::reset(const QList<UsageEvent>& events, const QDateTime& now)
{
    m_days.clear();
    m_recent.clear();
    m_keptFromMs = now.toMSecsSinceEpoch() - usage_tally_detail::fiveHoursMs - slackMs;
    placeDays(now.toTimeZone(m_zone).date());
    for (const UsageEvent& event : events)
        add(event);
}

void UsageTally::add(const UsageEvent& event)
{
    // A reply without a valid time is in no window.
    if (!event.timestamp.isValid())
        return;
    const int64_t ms = event.timestamp.toMSecsSinceEpoch();
    m_days[dayOf(ms)].add(event, 1);
    if (ms >= m_keptFromMs)
        m_recent.emplace(ms, event);
}

std::optional<UsageSummary> UsageTally::summary(const QDateTime& now)
{
    using usage_tally_detail::fiveHoursMs;
    const int64_t nowMs = now.toMSecsSinceEpoch();
    if (nowMs - fiveHoursMs < m_keptFromMs)
        return std::nullopt;
    const QDate todayDate = now.toTimeZone(m_zone).date();
    const QDate weekStartDate = todayDate.addDays(-6);
    const QDateTime tomorrow = todayDate.addDays(1).startOfDay(m_zone);

    Day week;
    UsageSummary summary;
    for (auto it = m_days.lower_bound(weekStartDate); it != m_days.end() && it->first <= todayDate; ++it) {
        const Day& day = it->second;
        summary.perDay[size_t(weekStartDate.daysTo(it->first))] = day.tokens;
        week.tokens += day.tokens;
        week.input += day.input;
        week.output += day.output;
        week.cacheRead += day.cacheRead;
        week.cacheWrite += day.cacheWrite;
        for (auto model = day.models.cbegin(); model != day.models.cend(); ++model) {
            Count& count = week.models[model.key()];
            count.tokens += model->tokens;
            count.events += model->events;
        }
        for (auto project = day.projects.cbegin(); project != day.projects.cend(); ++project) {
            Count& count = week.projects[project.key()];
            count.tokens += project->tokens;
            count.events += project->events;
        }
        for (const auto& [tool, tally] : day.tools) {
            week.tools[tool].tokens += tally.tokens;
            week.tools[tool].events += tally.events;
        }
    }
    // Only today's bucket can hold replies still ahead of the clock.
    const int64_t tomorrowMs = tomorrow.isValid() ? tomorrow.toMSecsSinceEpoch() : nowMs;
    for (auto it = m_recent.upper_bound(nowMs); it != m_recent.end() && it->first < tomorrowMs; ++it) {
        week.add(it->second, -1);
        summary.perDay[6] -= it->second.tokens();
    }
    for (auto it = m_recent.lower_bound(nowMs - fiveHoursMs); it != m_recent.end() && it->first <= nowMs; ++it)
        summary.lastFiveHours += it->second.tokens();

    summary.today = summary.perDay[6];
    summary.lastSevenDays = week.tokens;
    summary.weekInput = week.input;
    summary.weekOutput = week.output;
    summary.weekCacheRead = week.cacheRead;
    summary.weekCacheWrite = week.cacheWrite;
    QHash<QString, int64_t> models;
    for (auto it = week.models.cbegin(); it != week.models.cend(); ++it)
        models.insert(it.key(), it->tokens);
    QHash<QString, int64_t> projects;
    for (auto it = week.projects.cbegin(); it != week.projects.cend(); ++it)
        projects.insert(it.key(), it->tokens);
    summary.byModel = UsageSummary::rows(models);
    summary.byProject = UsageSummary::rows(projects);
    for (const auto& [tool, tally] : week.tools)
        summary.byTool[tool] = tally.tokens;

    // What a clock set back by less than the slack, or by a day at most, still needs.
    const int64_t keepFrom = nowMs - fiveHoursMs - slackMs;
    if (keepFrom > m_keptFromMs) {
        m_recent.erase(m_recent.begin(), m_recent.lower_bound(keepFrom));
        m_keptFromMs = keepFrom;
    }
    m_days.erase(m_days.begin(), m_days.lower_bound(weekStartDate.addDays(-1)));
    if (todayDate != m_daysPlacedFor)
        placeDays(todayDate);
    return summary;
}

UsageSummary UsageTally::follow(int64_t gathering, const QList<UsageEvent>& events, const QList<UsageEvent>& appended,
                                const QDateTime& now)
{
    if (m_gathering != gathering) {
        m_gathering = gathering;
        reset(events, now);
    } else {
        for (const UsageEvent& event : appended)
            add(event);
    }
    if (auto summary = this->summary(now))
        return *summary;
    reset(events, now);
    return this->summary(now).value_or(UsageSummary::make(events, now, m_zone));
}

} // namespace Features::AIUsage
