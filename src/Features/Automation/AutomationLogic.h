#pragma once

#include "Features/Automation/Running/AutomationContext.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace Features::Automation {

struct AutomationCondition;
struct AutomationEvent;
struct AutomationState;
struct AutomationTrigger;

// The pure decisions of automation: they read only their arguments, never
// the clock, the settings or a service. The zone is the person's calendar.
class AutomationLogic {
public:
    struct DisplayChanges {
        QList<QString> added;
        QList<QString> removed;
    };

    // The context of a run when the event starts the trigger. Battery, time,
    // keyword and manual triggers never match here.
    static std::optional<AutomationContext> match(const AutomationTrigger& trigger, const AutomationEvent& event);
    static bool isMet(const AutomationCondition& condition, const AutomationState& state, const QTimeZone& zone);
    // Names pair off one for one, so duplicates count.
    static DisplayChanges displayChanges(const QList<QString>& from, const QList<QString>& to);
    // The first due moment strictly after `after`, on the effective weekdays;
    // a wall time a clock change skips gives the first time after the gap,
    // one it repeats its first occurrence.
    static std::optional<QDateTime> nextFire(const QDateTime& after, int hour, int minute, const QList<int>& weekdays,
                                             const QTimeZone& zone);
    // The first non-blank line, cut to 80 characters with "…".
    static QString hudLine(const QString& text);
    // 1 = Sunday .. 7 = Saturday.
    static int weekday(const QDateTime& date, const QTimeZone& zone);
};

} // namespace Features::Automation
