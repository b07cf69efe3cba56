#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace Features::Timers {

// A line of typed text read as a timer command: a countdown with an optional
// label, a focus session with an optional length, or the stopwatch.
struct TimerCommand {
    enum class Kind { timer, focus, stopwatch };

    Kind kind = Kind::stopwatch;
    std::optional<double> seconds;
    std::optional<QString> label;

    static const QStringList& words();
    static std::optional<TimerCommand> parse(const QString& text);
    // A length read from the start of the words, and how many words it used.
    static std::optional<std::pair<double, int>> duration(const QStringList& words);

    bool operator==(const TimerCommand&) const = default;
};

} // namespace Features::Timers
