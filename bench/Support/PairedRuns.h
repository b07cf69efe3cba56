#pragma once

// A measure beside its anchor in one run: the two are timed in turn (ours,
// anchor, ours, anchor…), so that load from elsewhere on the machine falls on
// both alike, and the pairs' ratios give a minimum and a median. Each side's
// CPU time is taken with its wall time (ours from this process's own usage,
// the anchor's from the child's), so a figure bought with extra cores shows.
// Every measure leaves one line, printed together at the program's end and
// gathered by `make bench`:
//   MEASURE <name> | <figure> | <anchor> | ratio min/median/max | goal | HELD or MISSED | cpu … | cache … | load …

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace Bench {

struct RunCost {
    double wallSeconds = 0;
    double cpuSeconds = 0; // user and system, every thread
};

inline double secondsOf(const timeval& value)
{
    return double(value.tv_sec) + double(value.tv_usec) / 1e6;
}

inline double processCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
}

inline double threadCpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Work done in this process, all its threads' CPU counted.
template<typename Work> RunCost timeInProcess(Work&& work)
{
    const double cpuBefore = processCpuSeconds();
    const auto started = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
            processCpuSeconds() - cpuBefore};
}

// A program run to its end, its output to `outputPath` (/dev/null unless
// given) and its input from `inputPath`; nullopt when it could not start or
// did not exit with 0.
inline std::optional<RunCost> timeProgram(const QString& program, const QStringList& arguments,
                                          const QString& outputPath = QStringLiteral("/dev/null"),
                                          const QString& inputPath = QStringLiteral("/dev/null"))
{
    std::vector<QByteArray> encoded{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        encoded.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, QFile::encodeName(inputPath).constData(), O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, QFile::encodeName(outputPath).constData(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return RunCost{std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
                   secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime)};
}

inline double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline double minimumOf(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

inline double maximumOf(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// What a measure's goal says of the ratio ours ÷ anchor (wall, and CPU when
// `cpuAtMost` is given), held when the median pair meets it, or with
// `everyPair` only when the worst one does.
// A goal without text makes the line a report: the figures beside the
// anchor, held or missed left unsaid.
struct Goal {
    double ratioAtMost = 1;
    std::optional<double> cpuAtMost;
    std::string text;
    bool everyPair = false;
};

struct Pairs {
    std::vector<RunCost> ours;
    std::vector<RunCost> anchor;

    std::vector<double> ratios(double RunCost::*field) const
    {
        std::vector<double> values;
        for (size_t pair = 0; pair < std::min(ours.size(), anchor.size()); ++pair)
            values.push_back(anchor[pair].*field > 0 ? ours[pair].*field / (anchor[pair].*field) : 0);
        return values;
    }

    std::vector<double> column(const std::vector<RunCost>& side, double RunCost::*field) const
    {
        std::vector<double> values;
        for (const RunCost& cost : side)
            values.push_back(cost.*field);
        return values;
    }
};

// Seven at least: with fewer, two slow pairs out of the machine's hands
// move the median.
inline constexpr int minimumPairs = 7;

inline int wantedPairs()
{
    bool ok = false;
    const int pairs = qEnvironmentVariableIntValue("TESSARY_BENCH_PAIRS", &ok);
    return ok && pairs >= minimumPairs ? pairs : minimumPairs;
}

// Ours then the anchor, `pairs` times; an anchor that fails ends the pairs.
inline Pairs runPairs(const std::function<RunCost()>& ours, const std::function<std::optional<RunCost>()>& anchor,
                      int pairs = wantedPairs())
{
    Pairs result;
    for (int pair = 0; pair < pairs; ++pair) {
        const RunCost our = ours();
        const std::optional<RunCost> their = anchor();
        if (!their)
            break;
        result.ours.push_back(our);
        result.anchor.push_back(*their);
    }
    return result;
}

// With TESSARY_BENCH_COLD=1, each run starts with the kernel's caches
// dropped (root only); else both sides run warm after an untimed run each.
inline bool wantsColdRuns()
{
    return qEnvironmentVariableIntValue("TESSARY_BENCH_COLD") == 1;
}

inline bool dropCaches()
{
    ::sync();
    const int control = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    const bool dropped = control >= 0 && ::write(control, "3", 1) == 1;
    if (control >= 0)
        ::close(control);
    return dropped;
}

inline std::string cacheState(bool cold)
{
    return cold ? "cold (caches dropped before each run)" : "warm";
}

inline std::vector<std::string>& measureLines()
{
    static std::vector<std::string> lines;
    return lines;
}

inline double loadAverage()
{
    double load[1] = {0};
    return ::getloadavg(load, 1) == 1 ? load[0] : 0;
}

inline std::string formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A time in the unit that reads best.
inline std::string duration(double seconds)
{
    if (seconds >= 1)
        return formatted("%.3f s", seconds);
    if (seconds >= 1e-3)
        return formatted("%.3f ms", seconds * 1e3);
    return formatted("%.1f µs", seconds * 1e6);
}

inline void addLine(const std::string& line)
{
    measureLines().push_back(line);
}

// One line for a measure beside its anchor; true when the goal held.
inline bool reportPairs(const std::string& name, const std::string& anchorName, const Pairs& pairs, const Goal& goal,
                        const std::string& cacheState)
{
    if (pairs.ours.empty()) {
        addLine("MEASURE " + name + " | no pairs: " + anchorName + " did not run | MISSED");
        return false;
    }
    const std::vector<double> wall = pairs.ratios(&RunCost::wallSeconds);
    const std::vector<double> cpu = pairs.ratios(&RunCost::cpuSeconds);
    const double wallMedian = medianOf(wall);
    const double cpuMedian = medianOf(cpu);
    const double wallJudged = goal.everyPair ? maximumOf(wall) : wallMedian;
    const double cpuJudged = goal.everyPair ? maximumOf(cpu) : cpuMedian;
    const bool held = wallJudged <= goal.ratioAtMost && (!goal.cpuAtMost || cpuJudged <= *goal.cpuAtMost);
    // The worst pair's times as they were: a wall far past its CPU waited
    // for a core (load), one near it was work.
    const size_t worst = size_t(std::max_element(wall.begin(), wall.end()) - wall.begin());
    const auto spent = [](const RunCost& cost) {
        return duration(cost.wallSeconds) + " (cpu " + duration(cost.cpuSeconds) + ")";
    };
    addLine("MEASURE " + name + " | ours " + duration(medianOf(pairs.column(pairs.ours, &RunCost::wallSeconds)))
            + " | " + anchorName + " " + duration(medianOf(pairs.column(pairs.anchor, &RunCost::wallSeconds)))
            + " | ratio min " + formatted("%.3f", minimumOf(wall)) + " median " + formatted("%.3f", wallMedian)
            + " max " + formatted("%.3f", maximumOf(wall))
            + (goal.text.empty() ? std::string(" | reported beside its anchor, no goal")
                                 : " | goal " + goal.text + " | " + (held ? "HELD" : "MISSED"))
            + " | cpu ours "
            + duration(medianOf(pairs.column(pairs.ours, &RunCost::cpuSeconds))) + " " + anchorName + " "
            + duration(medianOf(pairs.column(pairs.anchor, &RunCost::cpuSeconds))) + " (ratio median "
            + formatted("%.2f", cpuMedian) + " max " + formatted("%.2f", maximumOf(cpu)) + ") | worst pair ours "
            + spent(pairs.ours[worst]) + " " + anchorName + " " + spent(pairs.anchor[worst]) + " | cache " + cacheState
            + " | pairs "
            + std::to_string(pairs.ours.size()) + " | load " + formatted("%.1f", loadAverage()));
    return held;
}

// One line for a measure held against a fixed limit (its median run), with
// an anchor run in turns beside it for scale.
// With `everyRun`, held only when the worst run is within the limit.
inline bool reportWithinLimit(const std::string& name, const std::string& anchorName, const Pairs& pairs,
                              double limitSeconds, const std::string& goalText, const std::string& cacheState,
                              bool everyRun = false)
{
    const std::vector<double> ours = pairs.column(pairs.ours, &RunCost::wallSeconds);
    const std::vector<double> wall = pairs.ratios(&RunCost::wallSeconds);
    const bool held = !ours.empty() && (everyRun ? maximumOf(ours) : medianOf(ours)) <= limitSeconds;
    addLine("MEASURE " + name + " | ours " + duration(medianOf(ours)) + " (min " + duration(minimumOf(ours))
            + " max " + duration(maximumOf(ours)) + ") | " + anchorName + " "
            + duration(medianOf(pairs.column(pairs.anchor, &RunCost::wallSeconds))) + " | ratio min "
            + formatted("%.3f", minimumOf(wall)) + " median " + formatted("%.3f", medianOf(wall)) + " max "
            + formatted("%.3f", maximumOf(wall)) + " | goal " + goalText + " | " + (held ? "HELD" : "MISSED") + " | cpu ours "
            + duration(medianOf(pairs.column(pairs.ours, &RunCost::cpuSeconds))) + " " + anchorName + " "
            + duration(medianOf(pairs.column(pairs.anchor, &RunCost::cpuSeconds))) + " | cache " + cacheState
            + " | pairs " + std::to_string(pairs.ours.size()) + " | load " + formatted("%.1f", loadAverage()));
    return held;
}

// One line for a figure held against a fixed limit, with an anchor's figure
// beside it for scale (empty when it has none).
inline bool reportFigure(const std::string& name, double figureSeconds, double cpuSeconds, double limitSeconds,
                         const std::string& anchorText, const std::string& goalText, const std::string& cacheState)
{
    const bool held = figureSeconds <= limitSeconds;
    addLine("MEASURE " + name + " | ours " + duration(figureSeconds)
            + (anchorText.empty() ? std::string() : " | " + anchorText) + " | goal " + goalText + " | "
            + (held ? "HELD" : "MISSED") + " | cpu ours " + duration(cpuSeconds) + " | cache " + cacheState
            + " | load " + formatted("%.1f", loadAverage()));
    return held;
}

inline void printMeasureLines()
{
    for (const std::string& line : measureLines())
        std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace Bench
