#include "Shell/Palette/CommandParser.h"

#include "Base/Text/SpacesAndTabs.h"

#include <cmath>
#include <limits>

namespace Shell {

namespace {

const QSet<QString> volumeVerbs{"volume", "vol", "sound"};
const QSet<QString> brightnessVerbs{"brightness", "bright", "brt", "screen"};
const QSet<QString> awakeVerbs{"awake", "caffeinate", "caffeine"};
const QSet<QString> portVerbs{"port", "kill", "stop", "free"};
const QSet<QString> likelyTLDs{"com", "org", "net", "io",   "dev", "app",  "co",  "ai", "in", "uk",
                               "de",  "edu", "gov", "me",   "info", "xyz", "so",  "gg", "tv"};

QStringList wordsOf(const QString& text)
{
    QStringList words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || text.at(i).isSpace();
        if (space && start >= 0) {
            words.append(text.mid(start, i - start));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return words;
}

// Decimal with an optional sign and nothing else.
std::optional<qint64> integerOf(const QString& text)
{
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    if (i == text.size() || text.size() > 18)
        return std::nullopt;
    for (qsizetype j = i; j < text.size(); ++j) {
        if (text.at(j) < QLatin1Char('0') || text.at(j) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<int> percentageOf(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return std::nullopt;
    QString text = arguments.first();
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    const auto value = integerOf(text);
    return value && *value >= 0 && *value <= 100 ? std::optional(int(*value)) : std::nullopt;
}

std::optional<int> portOf(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return std::nullopt;
    const auto value = integerOf(arguments.first());
    return value && *value >= 1 && *value <= 65535 ? std::optional(int(*value)) : std::nullopt;
}

// The words after an optional "keep" and a word of awakeVerbs; nothing when
// the words do not start so.
std::optional<QStringList> afterAwakeVerb(QStringList words)
{
    if (!words.isEmpty() && words.first() == QLatin1String("keep"))
        words.removeFirst();
    if (words.isEmpty() || !awakeVerbs.contains(words.first()))
        return std::nullopt;
    words.removeFirst();
    return words;
}

std::optional<ParsedCommand> keepAwakeUntil(const QStringList& words)
{
    auto rest = afterAwakeVerb(words);
    if (!rest || rest->isEmpty() || (rest->first() != QLatin1String("until") && rest->first() != QLatin1String("till")))
        return std::nullopt;
    rest->removeFirst();
    const auto time = CommandParser::clock(*rest);
    return time ? std::optional(ParsedCommand::keepAwakeUntil(time->first, time->second)) : std::nullopt;
}

std::optional<ParsedCommand> keepAwakeFor(const QStringList& words)
{
    auto rest = afterAwakeVerb(words);
    if (!rest)
        return std::nullopt;
    if (!rest->isEmpty() && rest->first() == QLatin1String("for"))
        rest->removeFirst();
    if (rest->isEmpty())
        return std::nullopt;
    const auto seconds = CommandParser::duration(*rest);
    return seconds ? std::optional(ParsedCommand::keepAwake(*seconds)) : std::nullopt;
}

std::optional<ParsedCommand> portCommand(const QString& verb, QStringList arguments)
{
    if (!portVerbs.contains(verb))
        return std::nullopt;
    bool skippedPortWord = false;
    if (verb != QLatin1String("port") && !arguments.isEmpty() && arguments.first() == QLatin1String("port")) {
        arguments.removeFirst();
        skippedPortWord = true;
    }
    if (verb == QLatin1String("stop") && !skippedPortWord)
        return std::nullopt;
    const auto port = portOf(arguments);
    return port ? std::optional(ParsedCommand::port(*port)) : std::nullopt;
}

std::optional<ParsedCommand> shareCommand(const QString& verb, QStringList arguments)
{
    if (verb != QLatin1String("share"))
        return std::nullopt;
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("port"))
        arguments.removeFirst();
    const auto port = portOf(arguments);
    return port ? std::optional(ParsedCommand::share(*port)) : std::nullopt;
}

bool isDomainLabel(const QString& label)
{
    if (label.isEmpty())
        return false;
    for (QChar c : label) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

std::optional<QUrl> webURL(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace

const QSet<QString>& CommandParser::verbs()
{
    static const QSet<QString> words = volumeVerbs + brightnessVerbs + awakeVerbs + portVerbs
                                       + QSet<QString>{"keep", "uninstall", "share"};
    return words;
}

std::optional<ParsedCommand> CommandParser::parse(const QString& text)
{
    const QString trimmed = Base::trimmedOfSpacesAndTabs(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    if (const auto address = url(trimmed))
        return ParsedCommand::openURL(*address);
    const QStringList words = wordsOf(trimmed.toLower());
    if (words.isEmpty())
        return std::nullopt;
    const QString& verb = words.first();
    const QStringList arguments = words.mid(1);
    if (volumeVerbs.contains(verb)) {
        if (const auto percent = percentageOf(arguments))
            return ParsedCommand::volume(*percent);
    }
    if (brightnessVerbs.contains(verb)) {
        if (const auto percent = percentageOf(arguments))
            return ParsedCommand::brightness(*percent);
    }
    if (auto command = keepAwakeUntil(words))
        return command;
    if (auto command = keepAwakeFor(words))
        return command;
    if (auto command = portCommand(verb, arguments))
        return command;
    if (auto command = shareCommand(verb, arguments))
        return command;
    if (verb == QLatin1String("uninstall") && !arguments.isEmpty()) {
        const QString name = Base::trimmedOfSpacesAndTabs(trimmed.mid(verb.size()));
        // A line break inside the name is all that could leave it empty.
        if (!name.isEmpty())
            return ParsedCommand::uninstall(name);
    }
    return std::nullopt;
}

std::optional<QUrl> CommandParser::url(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (QChar c : text) {
        if (c.isSpace())
            return std::nullopt;
    }
    const QString lower = text.toLower();
    if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://")))
        return webURL(text);
    QString host = lower;
    if (host.startsWith(QLatin1Char('/')))
        host.remove(0, 1);
    host = host.section(QLatin1Char('/'), 0, 0);
    const QStringList labels = host.split(QLatin1Char('.'));
    if (labels.size() < 2 || !likelyTLDs.contains(labels.last()))
        return std::nullopt;
    for (const QString& label : labels) {
        if (!isDomainLabel(label))
            return std::nullopt;
    }
    return webURL(QStringLiteral("https://") + text);
}

std::optional<std::pair<int, int>> CommandParser::clock(const QStringList& words)
{
    QString text = words.join(QString());
    bool am = false;
    bool pm = false;
    if (text.endsWith(QLatin1String("am"))) {
        text.chop(2);
        am = true;
    }
    if (text.endsWith(QLatin1String("pm"))) {
        text.chop(2);
        pm = true;
    }
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() > 2)
        return std::nullopt;
    QList<int> numbers;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 2)
            return std::nullopt;
        for (QChar c : part) {
            if (c.unicode() >= 0x80)
                return std::nullopt;
        }
        const auto value = integerOf(part);
        if (!value)
            return std::nullopt;
        numbers.append(int(*value));
    }
    const int minute = numbers.size() == 2 ? numbers.at(1) : 0;
    if (minute < 0 || minute > 59)
        return std::nullopt;
    int hour = numbers.first();
    if (am || pm) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = (hour == 12 ? 0 : hour) + (pm ? 12 : 0);
        return std::pair(hour, minute);
    }
    if (numbers.size() != 2 || hour < 0 || hour > 23)
        return std::nullopt;
    return std::pair(hour, minute);
}

std::optional<int> CommandParser::duration(const QStringList& words)
{
    const QString text = words.join(QString());
    qsizetype split = 0;
    while (split < text.size() && (text.at(split).isDigit() || text.at(split) == QLatin1Char('.')))
        ++split;
    const QString unit = text.mid(split);
    bool ok = false;
    // Numerals of other scripts count as a number's characters but do not
    // read as one; toDouble refuses them.
    const double value = text.left(split).toDouble(&ok);
    if (!ok || !(value > 0) || !std::isfinite(value))
        return std::nullopt;
    static const QSet<QString> minuteUnits{"", "m", "min", "mins", "minute", "minutes"};
    static const QSet<QString> hourUnits{"h", "hr", "hrs", "hour", "hours"};
    double multiplier = 0;
    if (minuteUnits.contains(unit))
        multiplier = 60;
    else if (hourUnits.contains(unit))
        multiplier = 3600;
    else
        return std::nullopt;
    const double seconds = std::round(value * multiplier);
    if (seconds < 60 || seconds > 86400)
        return std::nullopt;
    return int(seconds);
}

} // namespace Shell
