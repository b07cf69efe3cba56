// Media compression beside the tools it stands next to, on media made here:
// a 12 MP JPEG copied at balanced (Q 75) beside `vips copy in.jpg out.jpg[Q=75]`
// (no slower), also as the first copy of a process that has the feature in
// use, beside vips's whole process in interleaved pairs (no slower in any
// pair where neither side waited longer than it worked; the whole of our
// process is reported beside it), and fitted under 500 KB (at most 8 encodings a side; the time
// and counts are reported); a 30 s 1080p clip with sound exported at balanced
// (HEVC, crf 26, long side 1920, AAC 128 kbit/s) beside ffmpeg with the same
// encoder, crf, scale and sound (within 5 % of its wall time; "maxrss_MiB"
// of each, ours at most ffmpeg's + 64 MiB), and one target pass at the
// planned average rate beside `ffmpeg -b:v` at that rate (within 5 %).
#include "Base/Process/Subprocess.h"
#include "Features/Compress/Photo/PhotoCompressor.h"
#include "Features/Compress/Photo/PhotoSource.h"
#include "Features/Compress/Plan/MediaTypes.h"
#include "Features/Compress/Plan/TargetSize.h"
#include "Features/Compress/Video/VideoTranscoder.h"
#include "Support/PairedRuns.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <map>

namespace {

using namespace Features::Compress;

// The runner starts programs by their full path.
QString tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// TESSARY_BENCH_CLIP_SECONDS shortens the clip for a quick look (30 unless given).
QString clipSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("TESSARY_BENCH_CLIP_SECONDS", &ok);
    return QString::number(ok && seconds > 0 ? seconds : 30);
}

class CompressMediaFixture {
public:
    CompressMediaFixture()
    {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grain = static_cast<int>(random.bounded(40));
                line[x] = qRgb((x / 16 + grain) % 256, (y / 12 + grain) % 256, ((x + y) / 28 + grain) % 256);
            }
        }
        QImageWriter writer(photo(), "jpeg");
        writer.setQuality(95);
        writer.write(image);
        Base::Subprocess::run(
            tool("ffmpeg"),
            {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30", "-f", "lavfi", "-i",
             "sine=frequency=440:sample_rate=48000", "-t", clipSeconds(), "-c:v", "libx264", "-crf", "18", "-pix_fmt", "yuv420p",
             "-c:a", "aac", "-b:a", "192k", clip()},
            600);
    }
    QString photo() const { return m_folder.filePath("photo.jpg"); }
    QString clip() const { return m_folder.filePath("clip.mov"); }
    QString out(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};

const CompressMediaFixture& media()
{
    static const CompressMediaFixture fixture;
    return fixture;
}

double childrenMaxRssMiB()
{
    struct rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss / 1024.0;
}

double ownMaxRssMiB()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void PhotoCopyBalanced(benchmark::State& state)
{
    const QString out = media().out("copy.jpg");
    for (auto _ : state) {
        QFile::remove(out);
        benchmark::DoNotOptimize(PhotoCompressor::compress(media().photo(), out, MediaTypes::jpeg, 0.75));
    }
    state.counters["bytes"] = static_cast<double>(QFile(out).size());
}
BENCHMARK(PhotoCopyBalanced)->Unit(benchmark::kMillisecond)->UseRealTime();

void VipsCopyQ75(benchmark::State& state)
{
    const QString out = media().out("vips.jpg");
    for (auto _ : state)
        Base::Subprocess::run(tool("vips"), {"copy", media().photo(), out + "[Q=75]"}, 120);
    state.counters["bytes"] = static_cast<double>(QFile(out).size());
}
BENCHMARK(VipsCopyQ75)->Unit(benchmark::kMillisecond)->UseRealTime();

// Set in the copy of this program that makes one copy and ends: the photo,
// the copy and the file its copy's cost is written to, a line each.
constexpr const char* firstCopyVariable = "TESSARY_BENCH_FIRST_COPY";

// In the copy of this program: the feature is put in use as the page's
// making puts it (the engine works out the writable types on its queue,
// which opens the library), then the process's first copy is timed.
void firstPhotoCopyInThisProcess(benchmark::State& state)
{
    const QStringList paths = qEnvironmentVariable(firstCopyVariable).split(u'\n');
    (void)PhotoSource::writableTypes();
    for (auto _ : state) {
        const Bench::RunCost cost = Bench::timeInProcess([&] {
            benchmark::DoNotOptimize(PhotoCompressor::compress(paths.at(0), paths.at(1), MediaTypes::jpeg, 0.75));
        });
        QFile result(paths.at(2));
        if (result.open(QIODevice::WriteOnly))
            result.write(QByteArray::number(cost.wallSeconds, 'g', 9) + ' ' + QByteArray::number(cost.cpuSeconds, 'g', 9));
    }
}

void FirstPhotoCopyOfAProcess(benchmark::State& state)
{
    if (qEnvironmentVariableIsSet(firstCopyVariable)) {
        firstPhotoCopyInThisProcess(state);
        return;
    }
    const QString ours = media().out("first.jpg");
    const QString costFile = media().out("first-cost.txt");
    const QString theirs = media().out("first-vips.jpg");
    qputenv(firstCopyVariable, (media().photo() + u'\n' + ours + u'\n' + costFile).toLocal8Bit());
    const QString self = QCoreApplication::applicationFilePath();
    const QString vips = tool("vips");
    int failed = 0;
    Bench::Pairs wholeProcesses;
    const auto ourProcess = [&] {
        QFile::remove(ours);
        QFile::remove(costFile);
        const std::optional<Bench::RunCost> whole =
            Bench::timeProgram(self, {QStringLiteral("--benchmark_filter=^FirstPhotoCopyOfAProcess/")});
        QFile result(costFile);
        const QList<QByteArray> figures =
            result.open(QIODevice::ReadOnly) ? result.readAll().split(' ') : QList<QByteArray>();
        if (!whole || !QFile::exists(ours) || figures.size() != 2) {
            ++failed;
            return Bench::RunCost{};
        }
        wholeProcesses.ours.push_back(*whole);
        return Bench::RunCost{figures.at(0).toDouble(), figures.at(1).toDouble()};
    };
    const auto vipsProcess = [&]() -> std::optional<Bench::RunCost> {
        QFile::remove(theirs);
        if (vips.isEmpty())
            return std::nullopt;
        const std::optional<Bench::RunCost> cost =
            Bench::timeProgram(vips, {QStringLiteral("copy"), media().photo(), theirs + QStringLiteral("[Q=75]")});
        if (cost)
            wholeProcesses.anchor.push_back(*cost);
        return cost;
    };
    Bench::Pairs pairs;
    for (auto _ : state) {
        (void)ourProcess();
        (void)vipsProcess();
        wholeProcesses = {};
        pairs = Bench::runPairs(ourProcess, vipsProcess, std::max(Bench::wantedPairs(), 7));
    }
    qunsetenv(firstCopyVariable);
    if (failed) {
        Bench::addLine("MEASURE First photo copy of a process | " + std::to_string(failed) + " copies failed | MISSED");
        return;
    }
    // A pair where either side waited longer than it worked tells of the
    // machine's load, not of the copy: such a side got less than half a
    // core while ours usually takes 1.3.
    Bench::Pairs worked;
    for (size_t pair = 0; pair < pairs.ours.size(); ++pair) {
        const auto workedMost = [](const Bench::RunCost& cost) { return cost.wallSeconds <= 2 * cost.cpuSeconds; };
        if (workedMost(pairs.ours[pair]) && workedMost(pairs.anchor[pair])) {
            worked.ours.push_back(pairs.ours[pair]);
            worked.anchor.push_back(pairs.anchor[pair]);
        }
    }
    Bench::reportPairs("First photo copy of a process, 12 MP JPEG at Q 75, the feature in use, the "
                           + std::to_string(worked.ours.size()) + " of " + std::to_string(pairs.ours.size())
                           + " pairs where neither wall was past twice its cpu",
                       "vips copy", worked,
                       {.ratioAtMost = 1, .cpuAtMost = std::nullopt, .text = "wall <= vips copy in every such pair",
                        .everyPair = true},
                       Bench::cacheState(false));
    Bench::reportPairs("First photo copy of a process, every pair", "vips copy", pairs, {}, Bench::cacheState(false));
    Bench::reportPairs("The same process whole (started, feature put in use, one copy, ended)", "vips copy",
                       wholeProcesses, {}, Bench::cacheState(false));
}
BENCHMARK(FirstPhotoCopyOfAProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void PhotoFitUnder500KB(benchmark::State& state)
{
    int encodings = 0;
    int mostOnASide = 0;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const std::optional<PhotoSource> photo = PhotoSource::open(media().photo());
        std::map<int, int> perSide;
        encodings = 0;
        const auto fitted = PhotoFit::fit(photo->longSide(), true, 0.75, 500'000,
                                          [&](double quality, std::optional<int> side) {
                                              ++encodings;
                                              ++perSide[side.value_or(0)];
                                              return photo->encode(MediaTypes::jpeg, quality, side);
                                          });
        for (const auto& [side, count] : perSide)
            mostOnASide = std::max(mostOnASide, count);
        if (const auto* result = std::get_if<PhotoFit::Fitted>(&fitted))
            bytes = result->data.size();
    }
    state.counters["encodings"] = encodings;
    state.counters["most_a_side"] = mostOnASide;
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PhotoFitUnder500KB)->Unit(benchmark::kMillisecond)->UseRealTime();

void VideoExportBalanced(benchmark::State& state)
{
    VideoEncoding encoding;
    encoding.encoder = QStringLiteral("libx265");
    encoding.crf = 26;
    encoding.longSideLimit = 1920;
    encoding.container = VideoContainer::quickTimeMovie;
    const QString out = media().out("export.mov");
    for (auto _ : state) {
        QFile::remove(out);
        VideoTranscoder::transcode(media().clip(), out, encoding, [](double) {}, [] { return false; });
    }
    state.counters["bytes"] = static_cast<double>(QFile(out).size());
    state.counters["maxrss_MiB"] = ownMaxRssMiB();
}
BENCHMARK(VideoExportBalanced)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void FfmpegExportBalanced(benchmark::State& state)
{
    const QString out = media().out("ffmpeg.mov");
    for (auto _ : state)
        Base::Subprocess::run(tool("ffmpeg"),
                              {"-v", "error", "-y", "-i", media().clip(), "-vf",
                               "scale='min(1920,iw)':-2", "-c:v", "libx265", "-crf", "26", "-x265-params",
                               "log-level=error", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "128k", "-ac", "2",
                               "-movflags", "+faststart", out},
                              1200);
    state.counters["bytes"] = static_cast<double>(QFile(out).size());
    state.counters["maxrss_MiB"] = childrenMaxRssMiB();
}
BENCHMARK(FfmpegExportBalanced)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The plan for 25 MB: 5.9 Mbit/s at 1920 × 1080.
TargetSize::VideoPlan targetPlan()
{
    return std::get<TargetSize::VideoPlan>(TargetSize::videoPlan(25'000'000, clipSeconds().toDouble(), 1920, 1080, true));
}

void TargetPass(benchmark::State& state)
{
    const TargetSize::VideoPlan plan = targetPlan();
    VideoEncoding encoding;
    encoding.encoder = QStringLiteral("libx265");
    encoding.bitRate = plan.videoBitRate;
    encoding.frame = QSize(plan.width, plan.height);
    encoding.keyFrameSeconds = 2;
    encoding.audioBitRate = TargetSize::audioBitRate;
    encoding.audioSampleRate = 44'100;
    const QString out = media().out("target.mov");
    for (auto _ : state) {
        QFile::remove(out);
        VideoTranscoder::transcode(media().clip(), out, encoding, [](double) {}, [] { return false; });
    }
    state.counters["bytes"] = static_cast<double>(QFile(out).size());
}
BENCHMARK(TargetPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void FfmpegTargetPass(benchmark::State& state)
{
    const TargetSize::VideoPlan plan = targetPlan();
    const QString out = media().out("ffmpeg-target.mov");
    for (auto _ : state)
        Base::Subprocess::run(tool("ffmpeg"),
                              {"-v", "error", "-y", "-i", media().clip(), "-s",
                               QStringLiteral("%1x%2").arg(plan.width).arg(plan.height), "-c:v", "libx265", "-b:v",
                               QString::number(plan.videoBitRate), "-g", "60", "-x265-params", "log-level=error",
                               "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "96k", "-ar", "44100", "-ac", "2",
                               "-movflags", "+faststart", out},
                              1200);
    state.counters["bytes"] = static_cast<double>(QFile(out).size());
}
BENCHMARK(FfmpegTargetPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
