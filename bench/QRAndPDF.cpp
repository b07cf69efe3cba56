// QR codes typed in the palette and the PDF verbs, each beside the program
// that does the same: qrencode for a code, qpdf for splitting and merging,
// pdftoppm for pages as pictures. The PDF side runs as the palette runs it,
// in the PDF helper executable, its start included.
#include "Features/PDF/PDFFixture.h"
#include "Features/PDF/PDFHelper.h"
#include "Features/PDF/PDFJob.h"
#include "Features/QRCode/QRCodePaletteSource.h"
#include "Features/QRCode/QREncoder.h"
#include "Support/PairedRuns.h"

#include <qrencode.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using Features::PDF::PDFHelper;
using Features::QRCode::QRCodePaletteSource;

// The PDF helper beside the bench folder of the same build, as the app finds it beside itself.
QString pdfHelperBinary()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../")
                                                                 + QString::fromLatin1(Features::PDF::PDFJob::executableName));
}

QString addressOf300Characters()
{
    QString address = QStringLiteral("https://example.com/search?q=");
    while (address.size() < 300)
        address += QStringLiteral("abcdefghij");
    return address.left(300);
}

void QRTypedKeyByKey(benchmark::State& state)
{
    const QString query = QStringLiteral("qr ") + addressOf300Characters();
    const QRCodePaletteSource::Hooks hooks{
        .saveFolder = [] { return QStringLiteral("/tmp/Downloads"); },
        .copyImage = [](const Features::QRCode::QRMatrix&) {},
        .copySVG = [](const QString&) {},
        .save = [](const Features::QRCode::QRMatrix&, const Features::QRCode::QRContent&, const QString&) {},
        .largeType = [](const QString&) {},
    };
    std::vector<double> keystrokes;
    for (auto _ : state) {
        for (qsizetype length = 1; length <= query.size(); ++length) {
            const QString typed = query.left(length);
            const auto started = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(QRCodePaletteSource::rows(typed, 100000, hooks));
            keystrokes.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        }
    }
    std::sort(keystrokes.begin(), keystrokes.end());
    const double p95 = keystrokes[std::size_t(double(keystrokes.size() - 1) * 0.95)];
    Bench::addLine("MEASURE \"qr \" and a 300-character address, key by key: parse, matrix and thumbnail at p95 | ours "
                   + Bench::duration(p95) + " | goal <= 1 ms | " + (p95 <= 1e-3 ? "HELD" : "MISSED") + " | keystrokes "
                   + std::to_string(keystrokes.size()) + " | load " + Bench::formatted("%.1f", Bench::loadAverage()));

    const auto ours = [&] {
        return Bench::timeInProcess([&] { benchmark::DoNotOptimize(QRCodePaletteSource::rows(query, 100000, hooks)); });
    };
    const auto qrencode = [&]() -> std::optional<Bench::RunCost> {
        return Bench::timeProgram(QStringLiteral("/usr/bin/qrencode"),
                                  {QStringLiteral("-l"), QStringLiteral("M"), QStringLiteral("-8"), QStringLiteral("-o"),
                                   QStringLiteral("/dev/null"), addressOf300Characters()});
    };
    ours();
    qrencode();
    Bench::reportPairs("QR row for a 300-character address", "qrencode -o /dev/null", Bench::runPairs(ours, qrencode, 15),
                       {0.05, std::nullopt, ">= 20x faster than qrencode as a process"}, "warm");

    // The matrix alone beside libqrencode's in this process: why a library
    // call could not reach the goal, and what our encoder does instead.
    const QByteArray bytes = addressOf300Characters().toUtf8();
    const auto encoder = [&] {
        return Bench::timeInProcess([&] { benchmark::DoNotOptimize(Features::QRCode::QREncoder::encode(bytes)); });
    };
    const auto library = [&]() -> std::optional<Bench::RunCost> {
        return Bench::timeInProcess([&] {
            QRcode* code = QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                             0, QR_ECLEVEL_M);
            QRcode_free(code);
        });
    };
    encoder();
    library();
    Bench::reportPairs("QR matrix alone, 300 bytes", "libqrencode QRcode_encodeData", Bench::runPairs(encoder, library, 15),
                       {1, std::nullopt, "information: the library's share of the process"}, "warm");
}
BENCHMARK(QRTypedKeyByKey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void removeFolder(const QString& path)
{
    QDir(path).removeRecursively();
}

// One PDF job through the helper beside a program, fresh output each run.
void pairPDFJob(const std::string& name, const std::string& anchorName, PDFHelper::Job job, const QStringList& paths,
                const QString& result, const QString& program, const std::function<QStringList()>& arguments,
                const QString& theirOutput)
{
    const QString helper = pdfHelperBinary();
    // The helper started as the palette starts it, so that its CPU time is counted as the anchor's is.
    QStringList helperArguments{QString::fromLatin1(PDFHelper::argument), PDFHelper::word(job)};
    helperArguments += paths;
    const auto ours = [&] {
        const Bench::RunCost cost = Bench::timeProgram(helper, helperArguments).value_or(Bench::RunCost{});
        if (!QFileInfo::exists(result))
            std::fprintf(stderr, "%s: the helper made nothing\n", name.c_str());
        QFileInfo(result).isDir() ? removeFolder(result) : void(QFile::remove(result));
        return cost;
    };
    const auto theirs = [&]() -> std::optional<Bench::RunCost> {
        QDir().mkpath(theirOutput);
        const std::optional<Bench::RunCost> cost = Bench::timeProgram(program, arguments());
        removeFolder(theirOutput);
        return cost;
    };
    ours();
    theirs();
    Bench::reportPairs(name, anchorName, Bench::runPairs(ours, theirs), {1.2, std::nullopt, "<= 1.2x " + anchorName},
                       "warm");
}

void PDFBesideQpdfAndPdftoppm(benchmark::State& state)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    writePDFFixture(dir.filePath(QStringLiteral("Long.pdf")), 500);
    writePDFFixture(dir.filePath(QStringLiteral("Fifty.pdf")), 50);
    QStringList twenty;
    for (int file = 1; file <= 20; ++file) {
        twenty.append(dir.filePath(QStringLiteral("Part %1.pdf").arg(file)));
        writePDFFixture(twenty.last(), 25);
    }
    const QString theirs = dir.filePath(QStringLiteral("theirs"));
    for (auto _ : state) {
        pairPDFJob("split of a 500-page PDF", "qpdf --split-pages", PDFHelper::Job::split,
                   {dir.filePath(QStringLiteral("Long.pdf"))}, dir.filePath(QStringLiteral("Long pages")),
                   QStringLiteral("/usr/bin/qpdf"),
                   [&] {
                       return QStringList{QStringLiteral("--split-pages"), dir.filePath(QStringLiteral("Long.pdf")),
                                          theirs + QStringLiteral("/page-%d.pdf")};
                   },
                   theirs);
        pairPDFJob("merge of 20 PDFs of 25 pages", "qpdf --empty --pages", PDFHelper::Job::merge, twenty,
                   dir.filePath(QStringLiteral("Merged.pdf")), QStringLiteral("/usr/bin/qpdf"),
                   [&] {
                       return QStringList{QStringLiteral("--empty"), QStringLiteral("--pages")} + twenty
                           + QStringList{QStringLiteral("--"), theirs + QStringLiteral("/merged.pdf")};
                   },
                   theirs);
        pairPDFJob("50 pages exported as PNG at 150 dpi", "pdftoppm -r 150 -png", PDFHelper::Job::exportPNG,
                   {dir.filePath(QStringLiteral("Fifty.pdf"))}, dir.filePath(QStringLiteral("Fifty images")),
                   QStringLiteral("/usr/bin/pdftoppm"),
                   [&] {
                       return QStringList{QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                          dir.filePath(QStringLiteral("Fifty.pdf")), theirs + QStringLiteral("/page")};
                   },
                   theirs);
    }
}
BENCHMARK(PDFBesideQpdfAndPdftoppm)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
