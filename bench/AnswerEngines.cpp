// The palette's answer engines as the typed-command provider runs them on
// every keystroke, in its order, over every prefix of a query corpus: median
// and worst time per keystroke (targets 0.2 ms and 2 ms). Beside it, 10,000
// plain-arithmetic lines through the calculator and through one `bc -l`
// process, and the one-time build of the emoji index.
#include "Core/Settings/Records/WebSearch.h"
#include "Features/Palette/Answers/Calculator.h"
#include "Features/Palette/Answers/DevTool.h"
#include "Features/Palette/Answers/EmojiIndex.h"
#include "Features/Palette/Answers/Generator.h"
#include "Features/Palette/Answers/GeneratorAnswerMaker.h"
#include "Features/Palette/Answers/RandomDraw.h"
#include "Features/Palette/Answers/UnitConversion.h"
#include "Support/Keystrokes.h"
#include "Features/Palette/Answers/WordLookup.h"
#include "Platform/Random/Fake/FakeRandomSource.h"

#include <QDateTime>
#include <QProcess>
#include <QTimeZone>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

using namespace Features::Palette;

namespace {

const char* const queryCorpus[] = {
    "2+3*4", "(1+2)(3+4) / 7", "200 + 10% + 10%", "sqrt(16) + 2pi", "1,234,567 * 3", "log 1000 - ln e",
    "10^400/2", "sin 30 + cos 60", "= 42", "5 km to mi", "100 °F in °C", "1 GiB to MB", "2 cups = ml",
    "12,345 ft in m", "1 week to days", ":smile", ":red heart", "emoji face with tears", "emoji cat",
    "define serendipity", "spell recieve", "g cats and dogs", "wiki Ada Lovelace", "yt lofi beats",
    "open safari", "toggle dark mode", "empty trash", "clipboard history", "settings", "lock screen",
    "192.168.0.1", "uuid", "password 24", "base64 hello world", "timer 5 min",
};

// One keystroke's answer, in the typed-command provider's order; the first
// engine that accepts the text ends the search.
int answerKeystroke(const QString& text)
{
    // The generator request is read first on every keystroke, and answers
    // after the word lookup.
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    const std::optional<Generator> generated = Generator::parse(text, zone);
    if (generated && !GeneratorAnswerMaker::isRandom(*generated)) {
        Platform::Fake::FakeRandomSource words;
        RandomDraw draw(words);
        benchmark::DoNotOptimize(
            GeneratorAnswerMaker::answer(*generated, draw, QDateTime::currentDateTime(), zone, std::nullopt));
    }
    if (WordLookup::parse(text))
        return 1; // its rows ask the dictionary on demand
    if (generated)
        return 6;
    if (DevTool::parse(text))
        return 7;
    const Calculator::Outcome calculated = Calculator::evaluate(text);
    if (!std::holds_alternative<Calculator::NotACalculation>(calculated))
        return 2;
    if (UnitConversion::evaluate(text))
        return 3;
    if (const auto term = EmojiIndex::query(text))
        return 4 + int(EmojiIndex::search(*term, EmojiIndex::paletteLimit).size());
    if (Core::WebSearch::parse(text, Core::WebSearch::builtIn()))
        return 5;
    return 0;
}

QStringList corpusKeystrokes()
{
    QStringList queries;
    for (const char* query : queryCorpus)
        queries.append(QString::fromUtf8(query));
    return everyKeystroke(queries);
}

// Plain arithmetic that the calculator and bc read alike: whole numbers and
// decimals with + - * / and parentheses, no powers or functions.
QStringList arithmeticLines(int count)
{
    std::mt19937 random(20261216); // fixed seed: the same lines in every run
    std::uniform_int_distribution<int> number(1, 9999);
    std::uniform_int_distribution<int> choice(0, 3);
    const char operators[] = {'+', '-', '*', '/'};
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        QString line = QStringLiteral("(%1.%2 %3 %4)").arg(number(random)).arg(number(random) % 100)
                           .arg(QLatin1Char(operators[choice(random)])).arg(number(random));
        for (int term = 0; term < 3; ++term)
            line += QStringLiteral(" %1 %2").arg(QLatin1Char(operators[choice(random)])).arg(number(random));
        lines.append(line);
    }
    return lines;
}

} // namespace

// First, while the index is not built yet: what the first emoji query pays.
static void EmojiIndexBuild(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(EmojiIndex::all().size());
    state.counters["entries"] = double(EmojiIndex::all().size());
}
BENCHMARK(EmojiIndexBuild)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each keystroke's cost is the median of its runs, so that a moment the
// scheduler takes from a busy machine does not pass for the engines' cost;
// the slowest single run is reported beside it.
static void AnswerChainPerKeystroke(benchmark::State& state)
{
    const QStringList keystrokes = corpusKeystrokes();
    std::vector<std::vector<double>> runs(size_t(keystrokes.size()));
    for (auto _ : state) {
        for (qsizetype i = 0; i < keystrokes.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(answerKeystroke(keystrokes[i]));
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            runs[size_t(i)].push_back(took.count());
        }
    }
    std::vector<double> perKeystroke;
    double slowestRun = 0;
    qsizetype slowest = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        std::sort(runs[i].begin(), runs[i].end());
        perKeystroke.push_back(runs[i][runs[i].size() / 2]);
        slowestRun = std::max(slowestRun, runs[i].back());
        if (perKeystroke.back() > perKeystroke[size_t(slowest)])
            slowest = qsizetype(i);
    }
    const double worst = perKeystroke[size_t(slowest)];
    std::sort(perKeystroke.begin(), perKeystroke.end());
    state.counters["keystrokes"] = double(keystrokes.size());
    state.counters["median_us"] = perKeystroke[perKeystroke.size() / 2];
    state.counters["worst_us"] = worst;
    state.counters["slowest_run_us"] = slowestRun;
    state.SetLabel(("worst: \"" + keystrokes[slowest] + "\"").toStdString());
}
BENCHMARK(AnswerChainPerKeystroke)->Unit(benchmark::kMillisecond);

static void CalculatorTenThousandLines(benchmark::State& state)
{
    const QStringList lines = arithmeticLines(10000);
    for (auto _ : state) {
        int answered = 0;
        for (const QString& line : lines)
            answered += std::holds_alternative<Calculator::Result>(Calculator::evaluate(line)) ? 1 : 0;
        if (answered != lines.size())
            state.SkipWithError("a line was not a calculation");
    }
}
BENCHMARK(CalculatorTenThousandLines)->Unit(benchmark::kMillisecond);

// The same lines through one bc -l process, start to exit.
static void BcTenThousandLines(benchmark::State& state)
{
    const QByteArray input = arithmeticLines(10000).join(QLatin1Char('\n')).toUtf8() + "\n";
    for (auto _ : state) {
        QProcess bc;
        bc.start(QStringLiteral("bc"), {QStringLiteral("-l")});
        if (!bc.waitForStarted()) {
            state.SkipWithError("bc is not installed");
            return;
        }
        bc.write(input);
        bc.closeWriteChannel();
        bc.waitForFinished(-1);
        if (bc.readAllStandardOutput().count('\n') != 10000)
            state.SkipWithError("bc did not answer every line");
    }
}
BENCHMARK(BcTenThousandLines)->Unit(benchmark::kMillisecond)->UseRealTime();
