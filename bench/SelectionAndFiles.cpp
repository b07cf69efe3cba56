// The act-on-selection rows and the palette's file operations, each beside
// the programs a person would run instead, in one run:
// - a 200,000-character selection to its full row list (three digests, the
//   17 transforms, the web rows) within 40 ms and faster than `sha256sum`,
//   `sha1sum` and `md5sum` run as three processes over the same bytes;
// - a tree of 10,000 files, 200 MB, zipped no slower than `zip -qr`;
// - the same tree copied no slower than 1.1 × `cp -a`.
#include "Features/Clipboard/ClipboardTransform.h"
#include "Features/FileOperations/FileOperations.h"
#include "Features/FileOperations/FileSystem.h"
#include "Features/Palette/Rows/Files/FileVerbs.h"
#include "Shell/Contributions.h"
#include "Features/Palette/Rows/Files/SelectionRows.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Support/PairedRuns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using Features::FileOperations::FileOperations;

constexpr int selectionCharacters = 200000;
constexpr int treeFiles = 10000;
constexpr qsizetype treeBytes = 200LL * 1000 * 1000;

// Prose-like text with JSON-ish punctuation and line breaks, fixed by its seed.
QString selectionText()
{
    std::mt19937 random(20261218);
    const char* const words[] = {"alpha", "beta", "Gamma", "delta", "naïve", "café", "{\"k\": 1}", "x_y", "Zoë", "42"};
    QString text;
    text.reserve(selectionCharacters + 16);
    while (text.size() < selectionCharacters) {
        text += QString::fromUtf8(words[random() % std::size(words)]);
        text += random() % 12 == 0 ? u'\n' : u' ';
    }
    text.truncate(selectionCharacters);
    return text;
}

// Words in files of 20 kB, a hundred to a folder: compressible like documents.
QString treeFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tessary-bench-files-XXXXXX"));
    static const QString tree = [] {
        const QString root = folder.filePath(QStringLiteral("Tree"));
        std::mt19937 random(7);
        const char* const words[] = {"report ", "budget ", "2026 ", "figure\n", "lorem ", "ipsum ", "naïve ", "data "};
        const qsizetype perFile = treeBytes / treeFiles;
        for (int index = 0; index < treeFiles; ++index) {
            const QString folderPath = root + QStringLiteral("/part%1").arg(index / 100);
            QDir().mkpath(folderPath);
            QByteArray contents;
            contents.reserve(perFile + 16);
            while (contents.size() < perFile) {
                contents += words[random() % std::size(words)];
                contents += char('a' + random() % 26);
                contents += char('a' + random() % 26);
            }
            contents.truncate(perFile);
            QFile file(folderPath + QStringLiteral("/file%1.txt").arg(index));
            if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
                return QString();
        }
        return root;
    }();
    return tree;
}

} // namespace

static void SelectionRowsBesideDigestPrograms(benchmark::State& state)
{
    const QString text = selectionText();
    QTemporaryDir folder;
    const QString textFile = folder.filePath(QStringLiteral("selection.txt"));
    {
        QFile out(textFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0) {
            state.SkipWithError("could not write the selection");
            return;
        }
    }
    Platform::Fake::FakePasteboard pasteboard;
    const auto nothing = [](const QString&) {};
    Shell::Contributions contributions;
    Features::Palette::FileVerbs verbs({nothing, nothing, nothing, nothing}, {}, pasteboard, contributions);
    verbs.contribute(contributions);
    QList<Features::Palette::SelectionRows::Transform> transforms;
    for (const Features::Clipboard::ClipboardTransform& transform : Features::Clipboard::ClipboardTransform::allCases())
        transforms.append({transform.rawValue(), transform.title(),
                           [transform](const QString& value) { return transform.apply(value); }});
    Features::Palette::SelectionRows rows({
        .fileVerbs = verbs,
        .clipboard = Features::Palette::RowClipboard(pasteboard),
        .webSearches = [] { return Core::WebSearch::builtIn(); },
        .defaultSearchID = [] { return QStringLiteral("google"); },
        .definition = [](const QString&) { return std::optional<QString>(); },
        .corrections = [](const QString&) { return std::optional<QStringList>(); },
        .openLink = [](const QUrl&) {},
        .openAddress = [](const QString&) { return false; },
        .largeType = nothing,
        .saveAsSnippet = nothing,
        .cleanLink = [](const QString&) { return std::optional<QString>(); },
        .transforms = [transforms] { return transforms; },
        .offerAccessibility = [] {},
        .openPermissions = [] {},
    });
    qsizetype rowCount = 0;
    const auto ours = [&] {
        return Bench::timeInProcess([&] {
            rowCount = rows.textRows(Shell::SelectionTarget::ofText(text)).size();
        });
    };
    const auto programs = [&]() -> std::optional<Bench::RunCost> {
        Bench::RunCost total;
        for (const char* program : {"/usr/bin/sha256sum", "/usr/bin/sha1sum", "/usr/bin/md5sum"}) {
            const std::optional<Bench::RunCost> cost = Bench::timeProgram(QString::fromLatin1(program), {textFile});
            if (!cost)
                return std::nullopt;
            total.wallSeconds += cost->wallSeconds;
            total.cpuSeconds += cost->cpuSeconds;
        }
        return total;
    };
    ours();
    programs();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, programs);
    Bench::reportPairs("200,000-character selection to " + std::to_string(rowCount) + " rows", "sha256sum+sha1sum+md5sum",
                       pairs, {1.0, std::nullopt, "no slower than the three digest programs"}, "warm");
    Bench::reportWithinLimit("200,000-character selection rows within 40 ms", "the three digest programs", pairs, 0.040,
                             "<= 40 ms", "warm");
}
BENCHMARK(SelectionRowsBesideDigestPrograms)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void ZipBesideZip(benchmark::State& state)
{
    const QString tree = treeFolder();
    if (tree.isEmpty()) {
        state.SkipWithError("could not lay out the tree");
        return;
    }
    Features::FileOperations::FileSystem fileSystem;
    FileOperations operations(fileSystem);
    const QString theirs = QFileInfo(tree).absolutePath() + QStringLiteral("/theirs.zip");
    bool made = true;
    const auto ours = [&] {
        QString archive;
        const Bench::RunCost cost = Bench::timeInProcess([&] {
            const Base::Result<FileOperations::Compressed> zipped = operations.compress({tree});
            made = made && zipped;
            if (zipped)
                archive = zipped->archive;
        });
        QFile::remove(archive);
        return cost;
    };
    const auto zip = [&]() -> std::optional<Bench::RunCost> {
        QFile::remove(theirs);
        return Bench::timeProgram(QStringLiteral("/usr/bin/zip"), {QStringLiteral("-qr"), theirs, tree});
    };
    ours();
    zip();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, zip);
    QFile::remove(theirs);
    if (!made) {
        state.SkipWithError("the archive was not made");
        return;
    }
    Bench::reportPairs("zip of 10,000 files, 200 MB", "zip -qr", pairs, {1.0, std::nullopt, "no slower than zip -qr"},
                       "warm");
}
BENCHMARK(ZipBesideZip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void CopyBesideCp(benchmark::State& state)
{
    const QString tree = treeFolder();
    if (tree.isEmpty()) {
        state.SkipWithError("could not lay out the tree");
        return;
    }
    Features::FileOperations::FileSystem fileSystem;
    FileOperations operations(fileSystem);
    QTemporaryDir destination(QDir::tempPath() + QStringLiteral("/tessary-bench-copies-XXXXXX"));
    const QString ourCopy = destination.filePath(QStringLiteral("Tree"));
    const QString theirCopy = destination.filePath(QStringLiteral("cp"));
    bool copied = true;
    const auto ours = [&] {
        QDir(ourCopy).removeRecursively();
        return Bench::timeInProcess([&] {
            copied = copied && operations.transfer({tree}, destination.path(), false).done.size() == 1;
        });
    };
    const auto cp = [&]() -> std::optional<Bench::RunCost> {
        QDir(theirCopy).removeRecursively();
        return Bench::timeProgram(QStringLiteral("/usr/bin/cp"), {QStringLiteral("-a"), tree, theirCopy});
    };
    ours();
    cp();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, cp);
    if (!copied) {
        state.SkipWithError("the tree was not copied");
        return;
    }
    Bench::reportPairs("copy of 10,000 files, 200 MB", "cp -a", pairs, {1.1, std::nullopt, "<= 1.1x cp -a"}, "warm");
}
BENCHMARK(CopyBesideCp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
