#include "Features/Automation/AutomationLogic.h"

#include "Base/Text/Graphemes.h"
#include "Base/Text/SpacesAndTabs.h"
#include "Features/Automation/Rules/AutomationCondition.h"
#include "Features/Automation/Rules/AutomationEvent.h"
#include "Features/Automation/Running/AutomationState.h"
#include "Features/Automation/Rules/AutomationTrigger.h"

#include <QRegularExpression>

#include <functional>

namespace Features::Automation {

namespace {

AutomationContext automationLogicContext(const std::function<void(AutomationContext&)>& fill)
{
    AutomationContext context;
    fill(context);
    return context;
}

std::optional<QString> automationLogicFirstDisplay(const QList<QString>& names, const QString& wanted)
{
    for (const QString& name : names)
        if (wanted.isEmpty() || name == wanted)
            return name;
    return std::nullopt;
}

// The moment the wall time h:m happens on `day`, or the first moment after
// a gap that swallows it; the earlier of two when a clock change repeats it.
std::optional<QDateTime> automationLogicWallTime(const QDate& day, int hour, int minute, const QTimeZone& zone)
{
    const QTime wanted(hour, minute);
    QDateTime moment(day, wanted, zone);
    if (!moment.isValid() || moment.date() != day || moment.time() != wanted) {
        // In a gap: the first existing moment after it is the transition.
        const QDateTime dayStart(day, QTime(0, 0), zone);
        const QTimeZone::OffsetData transition = zone.nextTransition(dayStart.addSecs(-1));
        if (!transition.atUtc.isValid())
            return std::nullopt;
        const QDateTime after = transition.atUtc.toTimeZone(zone);
        if (after.date() != day)
            return std::nullopt;
        return after;
    }
    // A repeated wall time: prefer its first occurrence.
    for (const qint64 back : {3600, 1800, 7200}) {
        const QDateTime earlier = moment.addSecs(-back).toTimeZone(zone);
        if (earlier.date() == day && earlier.time() == wanted)
            return earlier;
    }
    return moment;
}

} // namespace

std::optional<AutomationContext> AutomationLogic::match(const AutomationTrigger& trigger, const AutomationEvent& event)
{
    using T = AutomationTrigger;
    using E = AutomationEvent;
    if (const auto* t = trigger.as<T::AppLaunched>()) {
        if (const auto* e = event.as<E::AppLaunched>(); e && e->desktopID == t->desktopID)
            return automationLogicContext([&](AutomationContext& c) { c.app = e->name; });
    } else if (const auto* t = trigger.as<T::AppQuit>()) {
        if (const auto* e = event.as<E::AppQuit>(); e && e->desktopID == t->desktopID)
            return automationLogicContext([&](AutomationContext& c) { c.app = e->name; });
    } else if (const auto* t = trigger.as<T::WifiJoined>()) {
        if (const auto* e = event.as<E::WifiChanged>(); e && e->to == t->network && e->from != t->network)
            return automationLogicContext([&](AutomationContext& c) { c.network = t->network; });
    } else if (const auto* t = trigger.as<T::WifiLeft>()) {
        if (const auto* e = event.as<E::WifiChanged>(); e && e->from == t->network && e->to != t->network)
            return automationLogicContext([&](AutomationContext& c) { c.network = t->network; });
    } else if (const auto* t = trigger.as<T::DisplayConnected>()) {
        if (const auto* e = event.as<E::DisplaysChanged>())
            if (std::optional<QString> name = automationLogicFirstDisplay(e->added, t->name))
                return automationLogicContext([&](AutomationContext& c) { c.display = name; });
    } else if (const auto* t = trigger.as<T::DisplayDisconnected>()) {
        if (const auto* e = event.as<E::DisplaysChanged>())
            if (std::optional<QString> name = automationLogicFirstDisplay(e->removed, t->name))
                return automationLogicContext([&](AutomationContext& c) { c.display = name; });
    } else if (const auto* t = trigger.as<T::PortOpened>()) {
        if (const auto* e = event.as<E::PortOpened>(); e && (!t->port || *t->port == e->port))
            return automationLogicContext([&](AutomationContext& c) {
                c.port = e->port;
                c.process = e->process;
            });
    } else if (trigger.as<T::PowerConnected>()) {
        if (event.as<E::PowerConnected>())
            return AutomationContext{};
    } else if (trigger.as<T::PowerDisconnected>()) {
        if (event.as<E::PowerDisconnected>())
            return AutomationContext{};
    } else if (trigger.as<T::Wake>()) {
        if (event.as<E::Wake>())
            return AutomationContext{};
    }
    return std::nullopt;
}

int AutomationLogic::weekday(const QDateTime& date, const QTimeZone& zone)
{
    // Qt counts 1 = Monday .. 7 = Sunday.
    return date.toTimeZone(zone).date().dayOfWeek() % 7 + 1;
}

bool AutomationLogic::isMet(const AutomationCondition& condition, const AutomationState& state, const QTimeZone& zone)
{
    using C = AutomationCondition;
    if (const auto* c = condition.as<C::OnBattery>())
        return state.onBattery && *state.onBattery == c->onBattery;
    if (const auto* c = condition.as<C::WifiIs>())
        return state.network && (*state.network == c->network) == c->matches;
    if (const auto* c = condition.as<C::AppRunning>())
        return state.runningDesktopIDs.contains(c->desktopID) == c->running;
    if (const auto* c = condition.as<C::TimeBetween>()) {
        const QTime time = state.now.toTimeZone(zone).time();
        const int m = time.isValid() ? time.hour() * 60 + time.minute() : 0;
        if (c->end < c->start)
            return m >= c->start || m < c->end;
        return m >= c->start && m < c->end;
    }
    if (const auto* c = condition.as<C::Weekdays>())
        return c->days.isEmpty() || c->days.contains(weekday(state.now, zone));
    const auto* c = condition.as<C::DisplayConnected>();
    if (c->name.isEmpty())
        return !state.displayNames.isEmpty() == c->connected;
    return state.displayNames.contains(c->name) == c->connected;
}

AutomationLogic::DisplayChanges AutomationLogic::displayChanges(const QList<QString>& from, const QList<QString>& to)
{
    DisplayChanges changes{{}, from};
    for (const QString& name : to) {
        const qsizetype index = changes.removed.indexOf(name);
        if (index >= 0)
            changes.removed.removeAt(index);
        else
            changes.added.append(name);
    }
    return changes;
}

std::optional<QDateTime> AutomationLogic::nextFire(const QDateTime& after, int hour, int minute,
                                                   const QList<int>& weekdays, const QTimeZone& zone)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || !after.isValid())
        return std::nullopt;
    const QList<int> days = AutomationTrigger::effectiveWeekdays(weekdays);
    const QDate first = after.toTimeZone(zone).date();
    // Eight days reach every weekday strictly after `after`.
    for (int offset = 0; offset <= 8; ++offset) {
        const QDate day = first.addDays(offset);
        if (!days.contains(day.dayOfWeek() % 7 + 1))
            continue;
        const std::optional<QDateTime> moment = automationLogicWallTime(day, hour, minute, zone);
        if (moment && *moment > after)
            return moment;
    }
    return std::nullopt;
}

QString AutomationLogic::hudLine(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|[\n\r\v\f\u0085\u2028\u2029]"));
    QString line;
    for (const QString& piece : text.split(breaks, Qt::SkipEmptyParts)) {
        line = Base::trimmedOfSpacesAndTabs(piece);
        if (!line.isEmpty())
            break;
    }
    if (Base::Graphemes::count(line) > 80)
        return Base::Graphemes::first(line, 79) + QStringLiteral("\u2026");
    return line;
}

} // namespace Features::Automation
