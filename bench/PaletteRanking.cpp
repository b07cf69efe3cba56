// Ranking of the palette's rows at every keystroke of a few typed queries,
// over a catalogue of 2,000 and of 10,000 rows (actions, apps, bookmarks,
// menu commands). Each run reports the median and the worst keystroke. The
// anchors are a plain case-insensitive substring filter of the same titles,
// the least any search of them costs, and `fzf --filter` run over the same
// titles for each keystroke, as a launcher built on it would.
#include "Features/Palette/Engine/ActionListIndex.h"
#include "Features/Palette/Engine/ActionMatcher.h"
#include "Support/Keystrokes.h"
#include "Support/PairedRuns.h"

#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace {

using Shell::Action;
using Features::Palette::ActionMatcher;

const QStringList verbs{"Open", "Show", "Turn Off", "Turn On", "Toggle", "Copy", "Clear", "Start", "Stop",
                        "Restart", "Find", "New", "Reveal", "Eject", "Mute", "Hide", "Quit", "Move", "Set",
                        "Empty"};
const QStringList nouns{"Wi-Fi", "Bluetooth", "Downloads Folder", "Clipboard History", "Keep Awake",
                        "Dark Mode", "Screen Recording", "Display Brightness", "Output Device", "Trash",
                        "Focus Timer", "Stopwatch", "Water Reminder", "Shelf", "Scratchpad", "Containers",
                        "SSH Tunnel", "Network Inspector", "Storage Overview", "Duplicates", "Emoji Picker",
                        "Colour Picker", "Window Layout", "Left Half", "Notch Hub", "Radial Menu", "Volume",
                        "Microphone", "Presentation Mode", "Login Items", "Processes", "Health Check"};
const QStringList groups{"System", "Power", "Network", "Sound", "Displays", "Clipboard", "Windows", "Files",
                         "Timers", "Developer", "Capture", "Apps", "Bookmarks", "Menus", "Settings"};
const QStringList queries{"keep awake", "wifi off", "clip hist", "open downloads", "brt 50", "firefox",
                          "kpa", "settings display"};

QList<Action> catalogue(int size)
{
    QList<Action> rows;
    rows.reserve(size);
    for (int i = 0; i < size; ++i) {
        const QString verb = verbs.at(i % verbs.size());
        const QString noun = nouns.at((i / verbs.size()) % nouns.size());
        const QString group = groups.at(i % groups.size());
        Shell::ActionFields fields{.id = QStringLiteral("%1.row%2").arg(group.toLower()).arg(i),
                                   .title = verb + QLatin1Char(' ') + noun,
                                   .symbol = QStringLiteral("gear"),
                                   .group = group};
        switch (i % 4) {
        case 0: // a bookmark: a long address below its title
            fields.title = noun + QStringLiteral(" – Documentation and Guides #%1").arg(i);
            fields.subtitle = QStringLiteral("https://docs.example.org/guides/%1/%2").arg(noun.toLower()).arg(i);
            break;
        case 1:
            fields.keywords = {noun.toLower(), QStringLiteral("toggle"), QStringLiteral("switch")};
            break;
        case 2: // a menu command of the app in front
            fields.subtitle = QStringLiteral("Firefox › View › %1").arg(noun);
            break;
        default:
            fields.demotedUnlessTyped = {QStringLiteral("settings")};
            break;
        }
        rows.append(Action(std::move(fields)));
    }
    return rows;
}

// Each keystroke's time is its median over the iterations, so that one
// preempted pass does not stand for the keystroke; the worst is the slowest
// keystroke by that measure. Each keystroke's thread CPU time is taken the
// same way, so that a wall time stretched by the machine's load shows.
struct KeystrokeFigures {
    double worstMicroseconds = 0;
    double medianMicroseconds = 0;
    double worstCpuMicroseconds = 0;
    double medianCpuMicroseconds = 0;
};

template <typename Search> KeystrokeFigures perKeystroke(benchmark::State& state, Search search)
{
    const QList<Action> rows = catalogue(int(state.range(0)));
    const QStringList typed = everyKeystroke(queries);
    std::vector<std::vector<double>> microseconds(size_t(typed.size()));
    std::vector<std::vector<double>> cpuMicroseconds(size_t(typed.size()));
    for (auto _ : state) {
        for (qsizetype i = 0; i < typed.size(); ++i) {
            const double cpuStart = Bench::threadCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(search(rows, typed.at(i)));
            microseconds[size_t(i)].push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            cpuMicroseconds[size_t(i)].push_back((Bench::threadCpuSeconds() - cpuStart) * 1e6);
        }
    }
    std::vector<std::pair<double, qsizetype>> keystrokeTimes;
    std::vector<double> keystrokeCpu;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        keystrokeTimes.push_back({Bench::medianOf(microseconds[size_t(i)]), i});
        keystrokeCpu.push_back(Bench::medianOf(cpuMicroseconds[size_t(i)]));
    }
    std::sort(keystrokeTimes.begin(), keystrokeTimes.end());
    std::sort(keystrokeCpu.begin(), keystrokeCpu.end());
    const KeystrokeFigures figures{keystrokeTimes.back().first, keystrokeTimes.at(keystrokeTimes.size() / 2).first,
                                   keystrokeCpu.back(), keystrokeCpu.at(keystrokeCpu.size() / 2)};
    state.counters["keystrokes"] = double(typed.size());
    state.counters["median_us"] = figures.medianMicroseconds;
    state.counters["worst_us"] = figures.worstMicroseconds;
    state.counters["worst_cpu_us"] = figures.worstCpuMicroseconds;
    state.counters["median_cpu_us"] = figures.medianCpuMicroseconds;
    state.SetLabel(QStringLiteral("slowest \"%1\"").arg(typed.at(keystrokeTimes.back().second)).toStdString());
    return figures;
}

// Ours at 10,000 rows, for the line the fzf run closes with.
KeystrokeFigures& rankingAtTenThousand()
{
    static KeystrokeFigures figures;
    return figures;
}

} // namespace

static void RankPerKeystroke(benchmark::State& state)
{
    const ActionMatcher::Recency recency{{QStringLiteral("power.row16"), 1765000000.0}};
    // The palette works out the list's index once per opening, before the
    // first key, and keeps what each keystroke matched for the next.
    std::optional<Features::Palette::ActionListIndex> index;
    ActionMatcher::Matched matched;
    const KeystrokeFigures figures =
        perKeystroke(state, [&recency, &index, &matched](const QList<Action>& rows, const QString& query) {
            if (!index)
                index = Features::Palette::ActionListIndex::of(rows);
            return ActionMatcher::rank(rows, query, recency, *index, matched).size();
        });
    if (state.range(0) == 10000)
        rankingAtTenThousand() = figures;
}
BENCHMARK(RankPerKeystroke)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What an opening pays once for the list's index.
static void ListIndex(benchmark::State& state)
{
    const QList<Action> rows = catalogue(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Features::Palette::ActionListIndex::of(rows));
}
BENCHMARK(ListIndex)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

static void SubstringFilterPerKeystroke(benchmark::State& state)
{
    perKeystroke(state, [](const QList<Action>& rows, const QString& query) {
        qsizetype found = 0;
        for (const Action& row : rows)
            found += row.title().contains(query, Qt::CaseInsensitive) ? 1 : 0;
        return found;
    });
}
BENCHMARK(SubstringFilterPerKeystroke)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

static void FzfFilterPerKeystroke(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("fzf")).isEmpty()) {
        state.SkipWithError("fzf is not installed");
        return;
    }
    QByteArray titles;
    for (const Action& row : catalogue(int(state.range(0))))
        titles += row.title().toUtf8() + '\n';
    const KeystrokeFigures fzf = perKeystroke(state, [&titles](const QList<Action>&, const QString& query) {
        QProcess fzf;
        fzf.start(QStringLiteral("fzf"), {QStringLiteral("--filter"), query});
        fzf.write(titles);
        fzf.closeWriteChannel();
        fzf.waitForFinished(-1);
        return fzf.readAllStandardOutput().count('\n');
    });
    if (state.range(0) != 10000)
        return;
    const KeystrokeFigures& ours = rankingAtTenThousand();
    Bench::reportFigure("palette ranking worst keystroke, 10,000 rows", ours.worstMicroseconds / 1e6,
                        ours.worstCpuMicroseconds / 1e6, 1e-3,
                        "median keystroke " + Bench::duration(ours.medianMicroseconds / 1e6) + " (cpu "
                            + Bench::duration(ours.medianCpuMicroseconds / 1e6) + ") | fzf worst "
                            + Bench::duration(fzf.worstMicroseconds / 1e6) + " median "
                            + Bench::duration(fzf.medianMicroseconds / 1e6),
                        "worst keystroke <= 1 ms", "in memory");
}
BENCHMARK(FzfFilterPerKeystroke)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
