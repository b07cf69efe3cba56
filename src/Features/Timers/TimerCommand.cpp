#include "Features/Timers/TimerCommand.h"

#include "Features/Timers/TimerFormat.h"

#include <QRegularExpression>

#include <cmath>

namespace Features::Timers {

namespace {

constexpr double shortestCommand = 1;
constexpr double longestCommand = 86400;

// The whole word as a number in the C locale; nothing for anything else.
std::optional<double> commandNumber(const QString& word)
{
    bool ok = false;
    const double value = word.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> unitSeconds(const QString& word)
{
    static const QStringList seconds{QStringLiteral("s"), QStringLiteral("sec"), QStringLiteral("secs"), QStringLiteral("second"), QStringLiteral("seconds")};
    static const QStringList minutes{QStringLiteral("m"), QStringLiteral("min"), QStringLiteral("mins"), QStringLiteral("minute"), QStringLiteral("minutes")};
    static const QStringList hours{QStringLiteral("h"), QStringLiteral("hr"), QStringLiteral("hrs"), QStringLiteral("hour"), QStringLiteral("hours")};
    if (seconds.contains(word))
        return 1;
    if (minutes.contains(word))
        return 60;
    if (hours.contains(word))
        return 3600;
    return std::nullopt;
}

std::optional<double> compactPair(const QString& number, const QString& unit)
{
    const std::optional<double> value = commandNumber(number);
    const std::optional<double> unitLength = unitSeconds(unit);
    if (!value || !unitLength)
        return std::nullopt;
    return *value * *unitLength;
}

std::optional<double> compactLength(const QString& word)
{
    QString number;
    QString unit;
    double total = 0;
    for (const QChar c : word) {
        if (c.isNumber() || c == QLatin1Char('.')) {
            if (!unit.isEmpty()) {
                const std::optional<double> pair = compactPair(number, unit);
                if (!pair)
                    return std::nullopt;
                total += *pair;
                number.clear();
                unit.clear();
            }
            number.append(c);
        } else if (c.isLetter() && !number.isEmpty()) {
            unit.append(c);
        } else {
            return std::nullopt;
        }
    }
    const std::optional<double> last = compactPair(number, unit);
    if (!last)
        return std::nullopt;
    return total + *last;
}

QStringList commandWords(const QString& text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return text.split(space, Qt::SkipEmptyParts);
}

} // namespace

const QStringList& TimerCommand::words()
{
    static const QStringList keywords{QStringLiteral("stopwatch"), QStringLiteral("focus"), QStringLiteral("pomodoro"), QStringLiteral("timer"), QStringLiteral("countdown")};
    return keywords;
}

std::optional<std::pair<double, int>> TimerCommand::duration(const QStringList& words)
{
    if (words.isEmpty())
        return std::nullopt;
    double length = 0;
    int used = 1;
    if (const std::optional<double> number = commandNumber(words[0])) {
        const std::optional<double> unit = words.size() > 1 ? unitSeconds(words[1]) : std::nullopt;
        length = *number * unit.value_or(60);
        used = unit ? 2 : 1;
    } else if (const std::optional<double> compact = compactLength(words[0])) {
        length = *compact;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(length) || length < shortestCommand || length > longestCommand)
        return std::nullopt;
    return std::pair(double(TimerFormat::rounded(length)), used);
}

std::optional<TimerCommand> TimerCommand::parse(const QString& text)
{
    const QStringList lower = commandWords(text.toLower());
    const QStringList typed = commandWords(text);
    if (lower.isEmpty() || lower.size() != typed.size())
        return std::nullopt;
    const QString& first = lower.front();
    const QStringList rest = lower.mid(1);
    if (first == u"stopwatch")
        return rest.isEmpty() ? std::optional(TimerCommand{Kind::stopwatch, std::nullopt, std::nullopt}) : std::nullopt;
    if (first == u"focus" || first == u"pomodoro") {
        if (rest.isEmpty())
            return TimerCommand{Kind::focus, std::nullopt, std::nullopt};
        const auto length = duration(rest);
        if (!length || length->second != rest.size())
            return std::nullopt;
        return TimerCommand{Kind::focus, length->first, std::nullopt};
    }
    if (first == u"timer" || first == u"countdown") {
        const auto length = duration(rest);
        if (!length)
            return std::nullopt;
        const QString label = typed.mid(1 + length->second).join(QLatin1Char(' '));
        return TimerCommand{Kind::timer, length->first, label.isEmpty() ? std::nullopt : std::optional(label)};
    }
    if (lower.back() == u"timer" || lower.back() == u"countdown") {
        const QStringList lengthWords = lower.mid(0, lower.size() - 1);
        const auto length = duration(lengthWords);
        if (!length || length->second != lengthWords.size())
            return std::nullopt;
        return TimerCommand{Kind::timer, length->first, std::nullopt};
    }
    return std::nullopt;
}

} // namespace Features::Timers
