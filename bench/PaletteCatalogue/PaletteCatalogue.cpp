// The palette with a full catalogue: the typed-answer sources and the row
// families that run here on the Linux backends, 500 applications from desktop
// entries written into a temporary data folder, and 2,000 rows of the kind the
// clipboard history and the snippets make (a title, a subtitle, a long text to
// search). Two measures:
// - from an XTest press of the palette's key to the palette window's first
//   expose, beside a bare frameless window shown from the same grabbed key
//   in the same run (needs an X server: run it under xvfb-run);
// - each keystroke of a few typed queries, the model's whole pass (typed
//   commands, ranking, sections) as the query field hands it the text; each
//   keystroke's figure is its median over the iterations, and the run
//   reports the median and the 95th percentile of those, and the slowest.
#include "Core/Settings/Defaults.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/Engine/PathSource.h"
#include "Features/Palette/Rows/AnswerSourceCollaborators.h"
#include "Features/Palette/Rows/Apps/AppsPaletteSource.h"
#include "Features/Palette/Rows/Web/BookmarkPaletteSource.h"
#include "Features/Palette/Rows/Typed/CalculatorSource.h"
#include "Features/Palette/Rows/Typed/ConversionSource.h"
#include "Features/Palette/Rows/Typed/DevToolPaletteSource.h"
#include "Features/Palette/Rows/Typed/EmojiSource.h"
#include "Features/Palette/Rows/Files/FileKeywordPaletteSource.h"
#include "Features/Palette/Rows/Typed/GeneratorPaletteSource.h"
#include "Features/Palette/Rows/Apps/MenuCommandSource.h"
#include "Features/Palette/Rows/Commands/NavigationPaletteSource.h"
#include "Features/Palette/Rows/Commands/NavigationRows.h"
#include "Features/Palette/Rows/Web/OpenAddressSource.h"
#include "Features/Palette/Rows/Apps/QuitAppsPaletteSource.h"
#include "Features/Palette/Rows/RowClipboard.h"
#include "Features/Palette/Rows/Commands/SettingsPanesPaletteSource.h"
#include "Features/Palette/Rows/TryTypingSource.h"
#include "Features/Palette/Rows/Web/WebSearchSource.h"
#include "Features/Palette/Rows/Typed/WordSource.h"
#include "Core/Applications/AppIndex.h"
#include "Support/PaletteAlone.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Random/RandomBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Palette/PaletteSource.h"
#include "Support/Keystrokes.h"
#include "Support/MemoryUserDefaults.h"
#include "Support/PaletteKeyTiming.h"
#include "UI/Overlays/HUD.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Shell::Action;
using Shell::PaletteOpening;
using Shell::PaletteSource;

constexpr int appCount = 500;
constexpr int textRowCount = 2000;

const QStringList appWords{"Firefox", "Files", "Terminal", "Text Editor", "Calculator", "Calendar", "Music",
                           "Videos", "Photos", "Mail", "Chat", "Maps", "Weather", "Clocks", "Notes", "Disks",
                           "Settings", "Software", "Archive Manager", "Image Viewer", "Document Viewer",
                           "Screenshot", "System Monitor", "Password Manager", "Rust Analyzer", "Downloads Helper",
                           "Office Writer", "Office Sheets", "Office Slides", "Drawing", "Recorder", "Podcasts"};
const QStringList textWords{"meeting", "notes", "rust", "cargo", "build", "release", "downloads", "open",
                            "settings", "calculate", "firefox", "invoice", "address", "token", "deploy", "config",
                            "server", "branch", "review", "merge", "query", "palette", "keyboard", "window"};
const QStringList queries{"calc", "2+2", "g rust", "firefox", "open downloads", "settings"};

// The data folder the application index reads, filled before its first use:
// the index is one shared instance that keeps the folders it was first given.
class DesktopEntryTree {
public:
    DesktopEntryTree()
    {
        const QString applications = m_root.path() + QStringLiteral("/data/applications");
        QDir().mkpath(applications);
        QDir().mkpath(m_root.path() + QStringLiteral("/system"));
        QDir().mkpath(m_root.path() + QStringLiteral("/home"));
        for (int i = 0; i < appCount; ++i)
            writeEntry(applications, i);
        qputenv("XDG_DATA_HOME", (m_root.path() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (m_root.path() + QStringLiteral("/system")).toLocal8Bit());
        // Path rows, bookmarks and files read the home folder: an empty one.
        qputenv("HOME", (m_root.path() + QStringLiteral("/home")).toLocal8Bit());
    }

private:
    static void writeEntry(const QString& folder, int i)
    {
        const QString word = appWords.at(i % appWords.size());
        const QString name = i < appWords.size() ? word : QStringLiteral("%1 %2").arg(word).arg(i);
        QFile entry(QStringLiteral("%1/org.example.app%2.desktop").arg(folder).arg(i));
        if (!entry.open(QIODevice::WriteOnly))
            return;
        entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nGenericName=%2 tool\n"
                                   "Comment=Work with %2 things\nExec=/usr/bin/true %%U\nIcon=application-x-executable\n"
                                   "Categories=Utility;\nKeywords=%2;tool;\n")
                        .arg(name, word.toLower())
                        .toUtf8());
    }

    QTemporaryDir m_root;
};

// A long text as copied or kept as a snippet: some words, then more of them.
QString textOf(int i, int words)
{
    QString text;
    for (int w = 0; w < words; ++w) {
        if (w > 0)
            text += QLatin1Char(' ');
        text += textWords.at((i * 7 + w * 3) % textWords.size());
    }
    return text;
}

// Rows as the clipboard history and the snippets make them: a title cut from
// the text, a subtitle, and the text itself up to 2,000 characters to search.
class TextRows : public PaletteSource {
public:
    Rows rows(const PaletteOpening&) override
    {
        if (!m_rows.isEmpty())
            return m_rows; // kept until the source changes, as those sources do
        m_rows.reserve(textRowCount);
        for (int i = 0; i < textRowCount; ++i) {
            const QString text = textOf(i, 20 + (i % 9) * 40).left(2000);
            const bool isSnippet = i % 5 == 0;
            m_rows.append(Action({
                .id = isSnippet ? QStringLiteral("snippet.%1").arg(i) : QStringLiteral("clipboard.entry.%1").arg(i),
                .title = text.left(120),
                .symbol = isSnippet ? QStringLiteral("text.quote") : QStringLiteral("doc.on.clipboard"),
                .group = isSnippet ? QStringLiteral("Snippets") : QStringLiteral("Clipboard history"),
                .subtitle = isSnippet ? QStringLiteral("Snippet ;s%1").arg(i)
                                      : QStringLiteral("%1 characters from Text Editor").arg(text.size()),
                .keywords = isSnippet ? QStringList{QStringLiteral(";s%1").arg(i), text} : QStringList{text},
                .remembers = isSnippet,
            }));
        }
        return m_rows;
    }

private:
    Rows m_rows;
};

// The palette as the application composes it, with the rows other features
// would bring, its key registered; made once.
struct Palette {
    DesktopEntryTree tree;
    TextRows textRows;
    PaletteAlone alone;

    Palette()
    {
        alone.composition.contributions().add(
            Shell::Contributions::PaletteRows{Shell::PaletteSlot::launcherClipboardHistory, &textRows});
        // The application prewarms the index before the first opening.
        alone.composition.core().appIndex().apps();
        controller().registerShortcut();
    }

    Features::Palette::CommandPaletteController& controller() { return alone.palette->controller(); }
    Core::ShortcutRegistry& registry() { return alone.composition.core().shortcutRegistry(); }
    Features::Palette::ActionCatalogue& catalogue() { return alone.palette->catalogue(); }
    Core::Defaults& defaults() { return alone.composition.defaults(); }

    static Palette& shared()
    {
        static Palette palette;
        return palette;
    }
};

void FullCatalogueOpenFromItsKey(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    Features::Palette::CommandPaletteController& controller = Palette::shared().controller();
    if (measurePaletteFromItsKey(state, Palette::shared().registry(), controller))
        state.counters["rows"] = double(controller.model().actions().size());
}
BENCHMARK(FullCatalogueOpenFromItsKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BareWindowFromTheSameKey(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    measureBareWindowFromThePaletteKey(state, Palette::shared().registry(), Palette::shared().controller());
}
BENCHMARK(BareWindowFromTheSameKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// The model's pass at each key: the catalogue of one opening, then each query
// typed from an empty field. Each keystroke's figure is its median over the
// iterations, so that one preempted pass does not stand for it.
void KeystrokeFullPass(benchmark::State& state)
{
    // The palette is composed as the application composes it, windows and all.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    Palette& palette = Palette::shared();
    Features::Palette::ActionHistoryStore history(palette.defaults());
    Features::Palette::CommandPaletteModel model(history);
    palette.catalogue().install(model);
    model.reload(palette.catalogue().all({.generation = 1}));
    const QStringList typed = everyKeystroke(queries);
    std::vector<std::vector<double>> microseconds(size_t(typed.size()));
    for (auto _ : state) {
        for (qsizetype i = 0; i < typed.size(); ++i) {
            if (typed.at(i).size() == 1)
                model.setQuery(QString());
            const auto start = std::chrono::steady_clock::now();
            model.setQuery(typed.at(i));
            microseconds[size_t(i)].push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            benchmark::DoNotOptimize(model.results().size());
        }
    }
    model.stopSearching();
    std::vector<std::pair<double, qsizetype>> keystrokeTimes;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        std::vector<double>& times = microseconds[size_t(i)];
        std::sort(times.begin(), times.end());
        keystrokeTimes.push_back({times.at(times.size() / 2), i});
    }
    std::sort(keystrokeTimes.begin(), keystrokeTimes.end());
    const size_t p95 = std::min(keystrokeTimes.size() - 1, (keystrokeTimes.size() * 95 + 99) / 100 - 1);
    state.counters["rows"] = double(model.actions().size());
    state.counters["keystrokes"] = double(typed.size());
    state.counters["median_us"] = keystrokeTimes.at(keystrokeTimes.size() / 2).first;
    state.counters["p95_us"] = keystrokeTimes.at(p95).first;
    state.counters["worst_us"] = keystrokeTimes.back().first;
    state.SetLabel(QStringLiteral("slowest \"%1\"").arg(typed.at(keystrokeTimes.back().second)).toStdString());
}
BENCHMARK(KeystrokeFullPass)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
