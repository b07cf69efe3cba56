#include "Features/Timers/TimerPaletteRows.h"

#include "Features/Timers/TimerCommand.h"
#include "Features/Timers/TimerFormat.h"
#include "Features/Timers/TimerService.h"
#include "Features/Timers/TimerState.h"

#include <QUuid>

#include <algorithm>

namespace Features::Timers {

namespace {

const QString timerRowsGroup = QStringLiteral("Timer");

QString breakSentence(int breakMinutes)
{
    return QStringLiteral("then a ") + QString::number(breakMinutes) + QStringLiteral(" min break");
}

Shell::Action cancelRow(const CountdownTimer& timer, double now, TimerService* service)
{
    const bool labelled = timer.label && !timer.label->isEmpty();
    QStringList keywords;
    if (labelled)
        keywords.append(timer.label->toLower());
    keywords += QStringList{"timer", "countdown", "cancel", "stop"};
    return Shell::Action({
        .id = QStringLiteral("timer.cancel.") + timer.id.toString(QUuid::WithoutBraces).toUpper(),
        .title = QStringLiteral("Cancel ")
            + (labelled ? *timer.label : TimerFormat::duration(timer.duration) + QStringLiteral(" timer")),
        .symbol = QStringLiteral("xmark.circle"),
        .group = timerRowsGroup,
        .run = [service, id = timer.id] {
            if (service)
                service->cancel(id);
        },
        .subtitle = TimerFormat::clock(timer.remaining(now)) + QStringLiteral(" left"),
        .keywords = keywords,
        .remembers = false,
    });
}

// "An hour has already been added" once one more step would pass the limit.
std::optional<QString> extendRequirement(const std::optional<FocusSession>& focus)
{
    if (!focus)
        return QStringLiteral("No focus session is running");
    if (focus->extended && *focus->extended + TimerState::extensionStep > TimerState::extensionLimit)
        return QStringLiteral("An hour has already been added");
    return std::nullopt;
}

} // namespace

TimerPaletteRows::TimerPaletteRows(TimerService& service, Outlets outlets)
    : m_service(service)
    , m_outlets(std::move(outlets))
{
}

QList<Shell::Action> TimerPaletteRows::standing() const
{
    m_service.loadIfNeeded();
    return standingRows(m_service.state(), m_service.currentTime(), m_outlets.workMinutes(), m_outlets.breakMinutes(),
                        &m_service, m_outlets);
}

QList<Shell::Action> TimerPaletteRows::standingRows(const TimerState& state, double now, int workMinutes,
                                                    int breakMinutes, TimerService* service, const Outlets& outlets)
{
    QList<Shell::Action> rows;
    for (const CountdownTimer& timer : state.timers)
        rows.append(cancelRow(timer, now, service));

    const std::optional<FocusSession>& focus = state.focus;
    const std::optional<QString> left =
        focus ? std::optional(TimerFormat::clock(focus->remaining(now)) + QStringLiteral(" left")) : std::nullopt;
    if (focus) {
        rows.append(Shell::Action({
            .id = QStringLiteral("timer.focus.stop"),
            .title = QStringLiteral("Stop the focus session"),
            .symbol = QStringLiteral("stop.circle"),
            .group = timerRowsGroup,
            .run = [service] {
                if (service)
                    service->stopFocus();
            },
            .subtitle = left,
            .keywords = {"focus", "pomodoro", "stop", "cancel", "end"},
            .remembers = false,
        }));
    }

    const bool working = focus && focus->phase == FocusPhase::work;
    const std::optional<QString> noSession =
        focus ? std::nullopt : std::optional(QStringLiteral("No focus session is running"));
    rows.append(Shell::Action({
        .id = QStringLiteral("timer.focus.skip"),
        .title = !focus ? QStringLiteral("Skip the focus phase")
            : working   ? QStringLiteral("Skip this focus session")
                        : QStringLiteral("Skip the break"),
        .symbol = QStringLiteral("forward.end"),
        .group = timerRowsGroup,
        .run = [service] {
            if (service)
                service->skipFocusPhase();
        },
        .subtitle = !focus ? std::nullopt
            : working      ? std::optional(QStringLiteral("Goes to the break without counting it"))
                           : std::optional(QStringLiteral("The next session waits to be started")),
        .keywords = {"focus", "pomodoro", "skip", "break", "next"},
        .requirement = noSession,
        .isSearchOnly = true,
    }));
    rows.append(Shell::Action({
        .id = QStringLiteral("timer.focus.extend"),
        .title = !focus ? QStringLiteral("Add 5 minutes to the focus phase")
            : working   ? QStringLiteral("Add 5 minutes to this focus session")
                        : QStringLiteral("Add 5 minutes to the break"),
        .symbol = QStringLiteral("plus.circle"),
        .group = timerRowsGroup,
        .run = [service, overlay = outlets.overlay] {
            if (service && service->extendFocus() && overlay)
                overlay(QStringLiteral("5 minutes added"), QStringLiteral("plus.circle"));
        },
        .subtitle = left,
        .keywords = {"focus", "pomodoro", "extend", "more time", "longer", "plus", "+5"},
        .requirement = extendRequirement(focus),
        .isSearchOnly = true,
    }));
    rows.append(Shell::Action({
        .id = QStringLiteral("timer.focus.start"),
        .title = QStringLiteral("Start a focus session"),
        .symbol = QStringLiteral("brain.head.profile"),
        .group = timerRowsGroup,
        .run = [service, work = workMinutes] {
            if (service)
                service->startFocus(work * 60.0);
        },
        .subtitle = QString::number(workMinutes) + QStringLiteral(" min, ") + breakSentence(breakMinutes),
        .keywords = {"focus", "pomodoro", "work", "session"},
        .isSearchOnly = true,
    }));
    return rows;
}

std::optional<QList<Shell::Action>> TimerPaletteRows::typed(const QString& query, int top) const
{
    const std::optional<TimerCommand> command = TimerCommand::parse(query);
    if (!command)
        return std::nullopt;
    TimerService* service = &m_service;
    const TimerState& state = m_service.state();
    const double now = m_service.currentTime();
    const auto overlay = m_outlets.overlay;
    switch (command->kind) {
    case TimerCommand::Kind::timer: {
        const double seconds = command->seconds.value_or(0);
        const QString length = TimerFormat::duration(seconds);
        const QString label = command->label.value_or(QString());
        QString title = QStringLiteral("Start a ") + length + QStringLiteral(" timer");
        if (!label.isEmpty())
            title += QStringLiteral(": ") + label;
        return QList<Shell::Action>{Shell::Action({
            .id = QStringLiteral("command.timer"),
            .title = title,
            .symbol = QStringLiteral("timer"),
            .group = timerRowsGroup,
            .run = [service, seconds, label, length, overlay] {
                service->addTimer(seconds, label);
                if (overlay)
                    overlay(QStringLiteral("Timer set for ") + length, QStringLiteral("timer"));
            },
            .subtitle = QStringLiteral("Ends at ") + m_outlets.shortTime(now + seconds),
            .remembers = false,
            .scoreOffset = top,
        })};
    }
    case TimerCommand::Kind::focus: {
        const double work = command->seconds.value_or(m_outlets.workMinutes() * 60.0);
        const QString length = TimerFormat::duration(work);
        QString subtitle = state.focus ? QStringLiteral("Replaces the one running; ") : QString();
        subtitle += breakSentence(m_outlets.breakMinutes());
        return QList<Shell::Action>{Shell::Action({
            .id = QStringLiteral("command.focus"),
            .title = QStringLiteral("Start a ") + length + QStringLiteral(" focus session"),
            .symbol = QStringLiteral("brain.head.profile"),
            .group = timerRowsGroup,
            .run = [service, work, length, overlay] {
                service->startFocus(work);
                if (overlay)
                    overlay(QStringLiteral("Focus for ") + length, QStringLiteral("brain.head.profile"));
            },
            .subtitle = subtitle,
            .remembers = false,
            .scoreOffset = top,
            .supersedes = {QStringLiteral("timer.focus.start")},
        })};
    }
    case TimerCommand::Kind::stopwatch: {
        const Stopwatch& stopwatch = state.stopwatch;
        const double shown = stopwatch.accumulated
            + (stopwatch.startedAt ? std::max(0.0, now - *stopwatch.startedAt) : 0.0);
        return QList<Shell::Action>{Shell::Action({
            .id = QStringLiteral("command.stopwatch"),
            .title = stopwatch.isRunning() ? QStringLiteral("Pause the stopwatch") : QStringLiteral("Start the stopwatch"),
            .symbol = QStringLiteral("stopwatch"),
            .group = timerRowsGroup,
            .run = [service] { service->toggleStopwatch(); },
            .subtitle = TimerFormat::stopwatch(shown),
            .remembers = false,
            .scoreOffset = top,
        })};
    }
    }
    return std::nullopt;
}

} // namespace Features::Timers
