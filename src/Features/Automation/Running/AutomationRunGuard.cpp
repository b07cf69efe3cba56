#include "Features/Automation/Running/AutomationRunGuard.h"

namespace Features::Automation {

AutomationRunGuard::Verdict AutomationRunGuard::peek(const QUuid& rule, const QDateTime& now)
{
    const auto last = lastRun.constFind(rule);
    // A date in the future counts as too soon as well.
    if (last != lastRun.constEnd() && now.msecsTo(*last) > -spacingSeconds * 1000)
        return Verdict::tooSoon;
    QList<QDateTime> kept;
    for (const QDateTime& date : std::as_const(recent))
        if (date.msecsTo(now) < windowSeconds * 1000)
            kept.append(date);
    recent = kept;
    return recent.size() >= limit ? Verdict::tooMany : Verdict::allowed;
}

void AutomationRunGuard::count(const QUuid& rule, const QDateTime& now)
{
    lastRun.insert(rule, now);
    recent.append(now);
}

} // namespace Features::Automation
