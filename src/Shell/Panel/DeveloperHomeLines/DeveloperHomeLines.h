#pragma once

#include <QDateTime>
#include <QString>

#include <QList>

#include <optional>
#include <utility>

// The one-line statuses of the home grid's Timer, Containers, AI Usage and SSH tiles. The
// services behind them come later; their states arrive here as plain values
// of the shapes below.
namespace Shell::HomeLines {

enum class DockerAvailability { notRunning, unknown, notInstalled, ready };

enum class AITool { claudeCode, codex };

// What one tunnel is doing; a tunnel with no state is stopped.
enum class TunnelStatus { stopped, connecting, up, retrying, failed };

// The closest known plan limit: the tool, its window's title and use, and when
// it was read.
struct PlanLimit {
    AITool tool = AITool::claudeCode;
    QString windowTitle;
    double usedPercent = 0;
    QDateTime observedAt;
};

// What the Timer tile reads from the timers, its clocks already written.
struct TimerLine {
    int countdowns = 0;
    // The clock of the running countdown ending first; none when all are paused.
    std::optional<QString> nearestRunning;
    // A focus session: whether it is in work, and the clock of its time left.
    std::optional<std::pair<bool, QString>> focus;
    // The running stopwatch's clock.
    std::optional<QString> stopwatch;
};

// Countdowns first, then a focus session, then a running stopwatch.
QString timer(const TimerLine& line);

// `running`: the containers whose state is exactly "running".
QString containers(DockerAvailability availability, int running);

// `tokensToday`: today's token total already written compactly, nothing
// until the first scan has finished.
QString aiUsage(const std::optional<PlanLimit>& limit, const std::optional<QString>& tokensToday,
                const QDateTime& now);

// The first that applies: shares, failed tunnels, tunnels up, a tunnel on its
// way, else the count of servers.
QString ssh(int servers, const QList<TunnelStatus>& states, const QList<int>& sharing);
int sshTunnelsUp(const QList<TunnelStatus>& states);

// Whole hours, or whole days from 48 hours on: "47h", "2d".
QString shortAge(double seconds);

// A plan window's title as a number and a unit letter: "5 hour window" is "5h".
QString shortWindow(const QString& title);

} // namespace Shell::HomeLines
