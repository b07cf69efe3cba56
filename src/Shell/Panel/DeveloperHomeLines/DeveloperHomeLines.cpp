#include "Shell/Panel/DeveloperHomeLines/DeveloperHomeLines.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Shell::HomeLines {

namespace {

constexpr double hourSeconds = 3600;

// Readers never give a figure outside a whole number's range; should one
// come, it is held at the range's end rather than overflow.
qint64 wholeNumberOf(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double limit = 9.0e15; // well inside qint64, exact in a double
    return qint64(std::clamp(value, -limit, limit));
}

QString toolShortName(AITool tool)
{
    switch (tool) {
    case AITool::claudeCode:
        return QStringLiteral("Claude");
    case AITool::codex:
        return QStringLiteral("Codex");
    }
    return QString();
}

QString trimmedOfSpacesAndTabs(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

std::optional<QString> windowUnitLetter(const QString& word)
{
    if (word == u"minute" || word == u"minutes")
        return QStringLiteral("m");
    if (word == u"hour" || word == u"hours")
        return QStringLiteral("h");
    if (word == u"day" || word == u"days")
        return QStringLiteral("d");
    return std::nullopt;
}

} // namespace

QString timer(const TimerLine& line)
{
    if (line.countdowns > 0) {
        if (!line.nearestRunning)
            return line.countdowns == 1 ? QStringLiteral("1 timer, paused") : QStringLiteral("%1 timers, paused").arg(line.countdowns);
        const QString count = line.countdowns == 1 ? QStringLiteral("1 timer") : QStringLiteral("%1 timers").arg(line.countdowns);
        return *line.nearestRunning + QStringLiteral(" · ") + count;
    }
    if (line.focus)
        return (line.focus->first ? QStringLiteral("Focus ") : QStringLiteral("Break ")) + line.focus->second;
    if (line.stopwatch)
        return QStringLiteral("Stopwatch ") + *line.stopwatch;
    return QStringLiteral("No timers");
}

QString containers(DockerAvailability availability, int running)
{
    switch (availability) {
    case DockerAvailability::unknown:
        return QStringLiteral("Reading…");
    case DockerAvailability::notInstalled:
        return QStringLiteral("Docker not found");
    case DockerAvailability::notRunning:
        return QStringLiteral("Docker not ready");
    case DockerAvailability::ready:
        break;
    }
    if (running == 0)
        return QStringLiteral("None running");
    return QString::number(running) + QStringLiteral(" running");
}

QString ssh(int servers, const QList<TunnelStatus>& states, const QList<int>& sharing)
{
    if (sharing.size() == 1)
        return QStringLiteral("Sharing ") + QString::number(sharing.first());
    if (sharing.size() > 1)
        return QStringLiteral("Sharing ") + QString::number(sharing.size()) + QStringLiteral(" ports");
    const auto failed = std::count(states.begin(), states.end(), TunnelStatus::failed);
    if (failed >= 10)
        return QString::number(failed) + QStringLiteral(" failed");
    if (failed > 0)
        return QString::number(failed) + (failed == 1 ? QStringLiteral(" tunnel failed") : QStringLiteral(" tunnels failed"));
    if (const int up = sshTunnelsUp(states); up > 0)
        return QString::number(up) + (up == 1 ? QStringLiteral(" tunnel up") : QStringLiteral(" tunnels up"));
    const bool onItsWay = std::any_of(states.begin(), states.end(), [](TunnelStatus state) {
        return state == TunnelStatus::retrying || state == TunnelStatus::connecting;
    });
    if (onItsWay)
        return QStringLiteral("Connecting…");
    if (servers == 0)
        return QStringLiteral("No servers");
    if (servers == 1)
        return QStringLiteral("1 server");
    return QString::number(servers) + QStringLiteral(" servers");
}

int sshTunnelsUp(const QList<TunnelStatus>& states)
{
    return int(std::count(states.begin(), states.end(), TunnelStatus::up));
}

QString aiUsage(const std::optional<PlanLimit>& limit, const std::optional<QString>& tokensToday, const QDateTime& now)
{
    if (!limit) {
        if (!tokensToday)
            return QStringLiteral("Reading…");
        return *tokensToday + QStringLiteral(" today");
    }
    // std::round takes halves away from zero.
    const QString percent = QString::number(wholeNumberOf(std::round(limit->usedPercent)));
    const double age = double(limit->observedAt.msecsTo(now)) / 1000;
    if (age > hourSeconds)
        return percent + QStringLiteral("%, ") + shortAge(age) + QStringLiteral(" ago");
    return toolShortName(limit->tool) + u' ' + percent + QStringLiteral("% · ") + shortWindow(limit->windowTitle);
}

QString shortAge(double seconds)
{
    const qint64 hours = wholeNumberOf(std::trunc(seconds / hourSeconds));
    if (hours >= 48)
        return QString::number(hours / 24) + u'd';
    return QString::number(hours) + u'h';
}

QString shortWindow(const QString& title)
{
    const QStringList pieces = title.split(u',', Qt::SkipEmptyParts);
    const QString last = pieces.isEmpty() ? title : trimmedOfSpacesAndTabs(pieces.last());
    const QStringList words = last.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2)
        return last;
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    bool readable = false;
    const qint64 number = words[0].toLongLong(&readable);
    if (!wholeNumber.match(words[0]).hasMatch() || !readable)
        return last;
    if (const std::optional<QString> unit = windowUnitLetter(words[1]))
        return QString::number(number) + *unit;
    return last;
}

} // namespace Shell::HomeLines
