// The clipboard panel's search, typed key by key over a history of 5,000
// entries (texts, links, images and files), as the panel model refreshes at
// every keystroke: the worst keystroke by its median over the passes (goal at
// most 1 ms) with its CPU time, and the median, beside `fzf --filter` on the
// same texts in the same run. Beside them, the history file's load in turns
// with `jq length` on the same file.
#include "Core/Settings/Defaults.h"
#include "Features/Clipboard/ClipboardEntry.h"
#include "Features/Clipboard/ClipboardHistoryFile.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardPanelModel.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Features/Clipboard/ClipboardStore.h"
#include "Support/QuietClipboardSurroundings.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Support/PairedRuns.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include <time.h>

using namespace Features::Clipboard;

namespace {

constexpr int historySize = 5000;

// The queries a person types, one prefix per keystroke.
const char* const typedQueries[] = {"meeting notes", "https", "cafe", "image 480", "report.pdf", "zzz nothing"};

// Texts like a real history: sentences with accents, links, code, numbers.
QList<ClipboardEntry> generatedHistory()
{
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> pick(0, 1 << 20);
    const char* const words[] = {"meeting", "notes", "quarterly", "figures", "café", "naïve", "résumé", "deploy",
        "function", "return", "const", "Zoë", "invoice", "total", "address", "street", "tessary", "config", "value",
        "error", "warning", "build", "release", "branch", "merge", "погода", "日本語", "emoji 😀"};
    const auto word = [&] { return QString::fromUtf8(words[size_t(pick(random)) % std::size(words)]); };
    QList<ClipboardEntry> entries;
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'800'000'000);
    for (int i = 0; i < historySize; ++i) {
        ClipboardEntry entry;
        entry.id = QUuid::createUuid();
        entry.createdAt = entry.lastUsedAt = start.addSecs(-i * 60);
        entry.sourceAppName = QStringLiteral("Text Editor");
        switch (i % 20) {
        case 0:
            entry.payload = Core::Payload::image(Core::StoredImage{QStringLiteral("%1.png").arg(i), 4096, 480 + i % 7,
                                                                   240, QString::number(i)});
            break;
        case 1:
            entry.payload = Core::Payload::files(
                {Core::PayloadFile{QStringLiteral("/home/person/Documents/report-%1.pdf").arg(i)}});
            break;
        case 2:
        case 3:
            entry.payload = Core::Payload::text(
                QStringLiteral("https://example.org/%1/%2?page=%3").arg(word(), word()).arg(i));
            break;
        default: {
            QStringList sentence;
            const int length = 4 + pick(random) % 40;
            for (int w = 0; w < length; ++w)
                sentence.append(word());
            entry.payload = Core::Payload::text(sentence.join(u' ') + QStringLiteral(" #%1").arg(i));
        }
        }
        entries.append(entry);
    }
    return entries;
}

struct History {
    QTemporaryDir folder;
    Platform::Linux::FileUserDefaults store{folder.filePath(QStringLiteral("settings.plist"))};
    Core::Defaults defaults{store};
    ClipboardSettings settings{defaults};
    QuietPasteboard pasteboard;
    NoFrontApplication frontmost;
    NoSecureInput secureInput;
    QList<ClipboardEntry> entries = generatedHistory();
    QString filePath = folder.filePath(QStringLiteral("clipboard-history.json"));
    QString textsPath = folder.filePath(QStringLiteral("texts.txt"));
    std::unique_ptr<ClipboardStore> history;
    std::unique_ptr<ClipboardMonitor> monitor;
    std::unique_ptr<ClipboardHistoryService> service;

    History()
    {
        QFile file(filePath);
        if (file.open(QIODevice::WriteOnly))
            file.write(ClipboardHistoryFile::encode(entries));
        file.close();
        QFile texts(textsPath);
        if (texts.open(QIODevice::WriteOnly))
            for (const ClipboardEntry& entry : entries)
                texts.write(searchedText(entry).toUtf8() + '\n');
        const QString images = folder.filePath(QStringLiteral("clipboard-images"));
        history = std::make_unique<ClipboardStore>(folder.path(), ClipboardImageStore(images));
        monitor = std::make_unique<ClipboardMonitor>(pasteboard, frontmost, secureInput, settings,
                                                     ClipboardImageStore(images), ClipboardMonitor::SecretRules{});
        service = std::make_unique<ClipboardHistoryService>(*history, *monitor, settings);
        service->finishLoading();
    }

    // What fzf is given to search: the text the panel searches, on one line.
    static QString searchedText(const ClipboardEntry& entry)
    {
        if (const QString* text = entry.payload.textValue())
            return QString(*text).replace(u'\n', u' ');
        return entry.preview();
    }
};

History& history()
{
    static History shared;
    return shared;
}

struct Figures {
    double ourWorstMs = 0;
    double ourMedianMs = 0;
    double ourWorstCpuMs = 0;
    double ourMedianCpuMs = 0;
    double fzfMedianMs = 0;
    double loadMs = 0;
};

// The worst keystroke by its median over the passes: keystroke k of every
// pass is the same prefix.
double worstKeystrokeMedian(const std::vector<double>& samples, size_t keystrokesPerPass)
{
    double worst = 0;
    for (size_t keystroke = 0; keystroke < keystrokesPerPass; ++keystroke) {
        std::vector<double> times;
        for (size_t sample = keystroke; sample < samples.size(); sample += keystrokesPerPass)
            times.push_back(samples[sample]);
        worst = std::max(worst, Bench::medianOf(times));
    }
    return worst;
}

Figures& figures()
{
    static Figures shared;
    return shared;
}

// Types every query key by key: `keystroke` gets each prefix and answers
// whether to go on; `afterQuery` runs once a whole query is typed.
template <typename Keystroke, typename AfterQuery>
bool typeEveryQuery(Keystroke keystroke, AfterQuery afterQuery)
{
    for (const char* query : typedQueries) {
        const QString typed = QString::fromUtf8(query);
        for (qsizetype length = 1; length <= typed.size(); ++length)
            if (!keystroke(typed.left(length)))
                return false;
        afterQuery();
    }
    return true;
}

// This thread's own time, which other programs on a busy machine do not add to.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

static void PanelQueryTypedKeyByKey(benchmark::State& state)
{
    ClipboardPanelModel model(*history().service);
    if (model.results().size() != historySize) {
        state.SkipWithError("the history did not load whole");
        return;
    }
    std::vector<double> keystrokes;
    std::vector<double> working;
    for (auto _ : state) {
        typeEveryQuery(
            [&](const QString& prefix) {
                QElapsedTimer timer;
                timer.start();
                const double started = threadMilliseconds();
                model.setQuery(prefix);
                working.push_back(threadMilliseconds() - started);
                keystrokes.push_back(double(timer.nsecsElapsed()) / 1e6);
                return true;
            },
            [&] { model.reset(); });
    }
    const size_t perPass = keystrokes.size() / size_t(std::max<int64_t>(1, state.iterations()));
    figures().ourWorstMs = worstKeystrokeMedian(keystrokes, perPass);
    figures().ourWorstCpuMs = worstKeystrokeMedian(working, perPass);
    figures().ourMedianMs = medianOf(keystrokes);
    state.counters["worst_keystroke_ms"] = figures().ourWorstMs;
    state.counters["median_keystroke_ms"] = figures().ourMedianMs;
    state.counters["worst_keystroke_cpu_ms"] = figures().ourWorstCpuMs;
    figures().ourMedianCpuMs = medianOf(working);
    state.counters["median_keystroke_cpu_ms"] = figures().ourMedianCpuMs;
}
BENCHMARK(PanelQueryTypedKeyByKey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// fzf's filter mode on the same texts, one run per keystroke, start included.
static void FzfFilterTypedKeyByKey(benchmark::State& state)
{
    const QString texts = history().textsPath;
    std::vector<double> keystrokes;
    for (auto _ : state) {
        const bool ran = typeEveryQuery(
            [&](const QString& prefix) {
                QElapsedTimer timer;
                timer.start();
                QProcess fzf;
                fzf.setStandardInputFile(texts);
                fzf.setStandardOutputFile(QProcess::nullDevice());
                fzf.start(QStringLiteral("fzf"), {QStringLiteral("--filter"), prefix});
                if (!fzf.waitForStarted())
                    return false;
                fzf.waitForFinished(-1);
                keystrokes.push_back(double(timer.nsecsElapsed()) / 1e6);
                return true;
            },
            [] {});
        if (!ran) {
            state.SkipWithError("fzf is not installed");
            return;
        }
    }
    figures().fzfMedianMs = medianOf(keystrokes);
    state.counters["worst_keystroke_ms"] = *std::max_element(keystrokes.begin(), keystrokes.end());
    state.counters["median_keystroke_ms"] = figures().fzfMedianMs;
    if (figures().ourMedianMs > 0)
        state.counters["times_faster_than_fzf"] = figures().fzfMedianMs / figures().ourMedianMs;
    Bench::reportFigure("clipboard query worst keystroke, 5,000 entries", figures().ourWorstMs / 1e3,
                        figures().ourWorstCpuMs / 1e3, 1e-3,
                        "median keystroke " + Bench::duration(figures().ourMedianMs / 1e3) + " (cpu "
                            + Bench::duration(figures().ourMedianCpuMs / 1e3) + ") | fzf median "
                            + Bench::duration(figures().fzfMedianMs / 1e3),
                        "worst keystroke <= 1 ms", "in memory");
}
BENCHMARK(FzfFilterTypedKeyByKey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void HistoryFileLoadBesideJq(benchmark::State& state)
{
    ClipboardStore store(history().folder.path(),
                         ClipboardImageStore(history().folder.filePath(QStringLiteral("clipboard-images"))));
    bool whole = true;
    const auto load = [&] {
        return Bench::timeInProcess([&] { whole = whole && store.load().size() == historySize; });
    };
    const auto jq = [&] {
        return Bench::timeProgram(QStringLiteral("/usr/bin/jq"), {QStringLiteral("length"), history().filePath});
    };
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(load, jq, std::max(Bench::wantedPairs(), 10));
    if (!whole) {
        state.SkipWithError("the history did not load whole");
        return;
    }
    Bench::reportPairs("clipboard history load, 5,000 entries", "jq length", pairs,
                       {1.0, std::nullopt, "no slower than jq length in every pair", true}, "warm");
}
BENCHMARK(HistoryFileLoadBesideJq)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
