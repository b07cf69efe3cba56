#include "Features/Timers/TimerStateJson.h"

#include "Base/Text/JsonNumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <climits>
#include <cmath>

namespace Features::Timers {

namespace {

// Dates from 1970 to the end of year 9999; lengths well past any real one.
constexpr double latestTimerDate = 253402300799.0;
constexpr double longestTimerLength = 1e10;

// Appends `"key":` with a comma before every member but the first.
class TimerJsonObject {
public:
    explicit TimerJsonObject(QByteArray& out) : m_out(out) { m_out.append('{'); }
    ~TimerJsonObject() { m_out.append('}'); }
    TimerJsonObject(const TimerJsonObject&) = delete;
    TimerJsonObject& operator=(const TimerJsonObject&) = delete;

    QByteArray& key(const char* name)
    {
        if (!m_first)
            m_out.append(',');
        m_first = false;
        m_out.append('"').append(name).append("\":");
        return m_out;
    }

private:
    QByteArray& m_out;
    bool m_first = true;
};

void appendTimerNumber(QByteArray& out, double value)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(value) ? value : 0.0);
    out.append(buffer, qsizetype(written.ptr - buffer));
}

void appendTimerString(QByteArray& out, const QString& text)
{
    QByteArray quoted = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    out.append(quoted.mid(1, quoted.size() - 2));
}

void appendOptionalNumber(TimerJsonObject& object, const char* name, const std::optional<double>& value)
{
    if (value)
        appendTimerNumber(object.key(name), *value);
}

template <typename Each> void appendTimerArray(QByteArray& out, qsizetype count, Each each)
{
    out.append('[');
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            out.append(',');
        each(i);
    }
    out.append(']');
}

void appendCountdown(QByteArray& out, const CountdownTimer& timer)
{
    TimerJsonObject object(out);
    appendTimerString(object.key("id"), timer.id.toString(QUuid::WithoutBraces).toUpper());
    if (timer.label)
        appendTimerString(object.key("label"), *timer.label);
    appendTimerNumber(object.key("duration"), timer.duration);
    appendOptionalNumber(object, "endDate", timer.endDate);
    appendOptionalNumber(object, "pausedRemaining", timer.pausedRemaining);
}

void appendStopwatch(QByteArray& out, const Stopwatch& watch)
{
    TimerJsonObject object(out);
    appendOptionalNumber(object, "startedAt", watch.startedAt);
    appendTimerNumber(object.key("accumulated"), watch.accumulated);
    QByteArray& laps = object.key("laps");
    appendTimerArray(laps, watch.laps.size(), [&](qsizetype i) { appendTimerNumber(laps, watch.laps[i]); });
}

void appendSession(QByteArray& out, const FocusSession& session)
{
    TimerJsonObject object(out);
    appendTimerString(object.key("phase"), focusPhaseName(session.phase).toString());
    appendTimerNumber(object.key("phaseDuration"), session.phaseDuration);
    appendOptionalNumber(object, "endDate", session.endDate);
    appendOptionalNumber(object, "pausedRemaining", session.pausedRemaining);
    appendTimerNumber(object.key("breakDuration"), session.breakDuration);
    appendOptionalNumber(object, "longBreakDuration", session.longBreakDuration);
    if (session.longBreakEvery)
        object.key("longBreakEvery").append(QByteArray::number(*session.longBreakEvery));
    appendOptionalNumber(object, "extended", session.extended);
}

// Reading. Each reader gives nothing for a value it cannot use.

bool isAbsent(const QJsonValue& value)
{
    return value.isUndefined() || value.isNull();
}

std::optional<double> boundedNumber(const QJsonValue& value, double lowest, double highest)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number < lowest || number > highest)
        return std::nullopt;
    return number;
}

std::optional<double> timerDate(const QJsonValue& value)
{
    return boundedNumber(value, 0, latestTimerDate);
}

std::optional<double> timerLength(const QJsonValue& value)
{
    return boundedNumber(value, -longestTimerLength, longestTimerLength);
}

// An optional field: absent is fine (no value), present must read.
template <typename T, typename Read> bool readOptional(const QJsonValue& value, Read read, std::optional<T>& into)
{
    if (isAbsent(value))
        return true;
    into = read(value);
    return into.has_value();
}

std::optional<QUuid> timerId(const QJsonValue& value)
{
    const QString text = value.toString();
    if (!value.isString() || text.size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

std::optional<CountdownTimer> readCountdown(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    CountdownTimer timer;
    const std::optional<QUuid> id = timerId(object.value(u"id"));
    const std::optional<double> duration = timerLength(object.value(u"duration"));
    const QJsonValue label = object.value(u"label");
    if (!value.isObject() || !id || !duration || (!isAbsent(label) && !label.isString()))
        return std::nullopt;
    timer.id = *id;
    timer.duration = *duration;
    if (label.isString())
        timer.label = label.toString();
    if (!readOptional(object.value(u"endDate"), timerDate, timer.endDate) || !readOptional(object.value(u"pausedRemaining"), timerLength, timer.pausedRemaining))
        return std::nullopt;
    return timer;
}

std::optional<Stopwatch> readStopwatch(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    Stopwatch watch;
    const std::optional<double> accumulated = timerLength(object.value(u"accumulated"));
    const QJsonValue laps = object.value(u"laps");
    if (!value.isObject() || !accumulated || !laps.isArray() || !readOptional(object.value(u"startedAt"), timerDate, watch.startedAt))
        return std::nullopt;
    watch.accumulated = *accumulated;
    for (const QJsonValue& lap : laps.toArray()) {
        const std::optional<double> split = timerLength(lap);
        if (!split)
            return std::nullopt;
        watch.laps.append(*split);
    }
    return watch;
}

std::optional<double> everyCount(const QJsonValue& value)
{
    const std::optional<int64_t> count = Base::JsonNumber::whole(value, INT_MIN, INT_MAX);
    return count ? std::optional(double(*count)) : std::nullopt;
}

std::optional<FocusSession> readSession(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const std::optional<FocusPhase> phase = focusPhaseNamed(object.value(u"phase").toString());
    const std::optional<double> phaseDuration = timerLength(object.value(u"phaseDuration"));
    const std::optional<double> breakDuration = timerLength(object.value(u"breakDuration"));
    if (!value.isObject() || !object.value(u"phase").isString() || !phase || !phaseDuration || !breakDuration)
        return std::nullopt;
    FocusSession session{*phase, *phaseDuration, std::nullopt, std::nullopt, *breakDuration, std::nullopt, std::nullopt, std::nullopt};
    std::optional<double> every;
    const bool read = readOptional(object.value(u"endDate"), timerDate, session.endDate)
        && readOptional(object.value(u"pausedRemaining"), timerLength, session.pausedRemaining)
        && readOptional(object.value(u"longBreakDuration"), timerLength, session.longBreakDuration)
        && readOptional(object.value(u"longBreakEvery"), everyCount, every)
        && readOptional(object.value(u"extended"), timerLength, session.extended);
    if (!read)
        return std::nullopt;
    if (every)
        session.longBreakEvery = int(*every);
    return session;
}

std::optional<FocusCycle> readCycle(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const std::optional<int64_t> completed = Base::JsonNumber::whole(object.value(u"completed"), 0, INT_MAX);
    const std::optional<double> lastWorkEnd = timerDate(object.value(u"lastWorkEnd"));
    if (!value.isObject() || !completed || !lastWorkEnd)
        return std::nullopt;
    return FocusCycle{int(*completed), *lastWorkEnd};
}

bool readHistory(const QJsonObject& root, TimerState& state)
{
    const QJsonValue dates = root.value(u"completedFocus");
    const QJsonValue durations = root.value(u"focusDurations");
    if ((!isAbsent(dates) && !dates.isArray()) || (!isAbsent(durations) && !durations.isArray()))
        return false;
    for (const QJsonValue& value : dates.toArray()) {
        const std::optional<double> date = timerDate(value);
        if (!date)
            return false;
        state.completedFocus.append(*date);
    }
    const QJsonArray flat = durations.toArray();
    if (flat.size() % 2 != 0)
        return false;
    for (qsizetype i = 0; i < flat.size(); i += 2) {
        const std::optional<double> date = timerDate(flat[i]);
        const std::optional<double> seconds = timerLength(flat[i + 1]);
        if (!date || !seconds)
            return false;
        state.focusDurations[*date] = *seconds;
    }
    return true;
}

} // namespace

QByteArray TimerStateJson::encode(const TimerState& state)
{
    QByteArray out;
    out.reserve(64 + state.completedFocus.size() * 48 + state.timers.size() * 120);
    appendState(out, state);
    return out;
}

std::optional<TimerState> TimerStateJson::decode(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return readState(document.object());
}

void TimerStateJson::appendState(QByteArray& out, const TimerState& state)
{
    TimerJsonObject object(out);
    QByteArray& timers = object.key("timers");
    appendTimerArray(timers, state.timers.size(), [&](qsizetype i) { appendCountdown(timers, state.timers[i]); });
    appendStopwatch(object.key("stopwatch"), state.stopwatch);
    if (state.focus)
        appendSession(object.key("focus"), *state.focus);
    QByteArray& dates = object.key("completedFocus");
    appendTimerArray(dates, state.completedFocus.size(), [&](qsizetype i) { appendTimerNumber(dates, state.completedFocus[i]); });
    QByteArray& flat = object.key("focusDurations");
    flat.append('[');
    for (auto it = state.focusDurations.cbegin(); it != state.focusDurations.cend(); ++it) {
        if (it != state.focusDurations.cbegin())
            flat.append(',');
        appendTimerNumber(flat, it->first);
        flat.append(',');
        appendTimerNumber(flat, it->second);
    }
    flat.append(']');
    if (state.focusCycle) {
        TimerJsonObject cycle(object.key("focusCycle"));
        cycle.key("completed").append(QByteArray::number(state.focusCycle->completed));
        appendTimerNumber(cycle.key("lastWorkEnd"), state.focusCycle->lastWorkEnd);
    }
}

std::optional<TimerState> TimerStateJson::readState(const QJsonObject& root)
{
    TimerState state;
    const QJsonValue timers = root.value(u"timers");
    if (!isAbsent(timers) && !timers.isArray())
        return std::nullopt;
    for (const QJsonValue& value : timers.toArray()) {
        std::optional<CountdownTimer> timer = readCountdown(value);
        if (!timer)
            return std::nullopt;
        state.timers.append(std::move(*timer));
    }
    std::optional<Stopwatch> stopwatch;
    if (!readOptional(root.value(u"stopwatch"), readStopwatch, stopwatch) || !readOptional(root.value(u"focus"), readSession, state.focus)
        || !readOptional(root.value(u"focusCycle"), readCycle, state.focusCycle) || !readHistory(root, state))
        return std::nullopt;
    state.stopwatch = stopwatch.value_or(Stopwatch{});
    return state;
}

} // namespace Features::Timers
