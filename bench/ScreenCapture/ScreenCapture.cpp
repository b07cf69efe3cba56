// Capture and recognition on a 2560×1440 X server (Xvfb) showing a drawn
// page: one screen still to a PNG file beside maim and scrot doing the same;
// the text of a 1200×800 page of thirty lines and of a page of two columns
// with a warm engine, beside the recogniser's own call on one engine made
// once (the limit, whose text ours must give in every round) and `tesseract
// page.png stdout` (judged where two cores were idle, as ours then reads in
// bands), with the engine's layout of the page alone beside it; five QR
// codes in a 2000×2000 picture beside `zbarimg -q`; and a 10 s 1080p
// recording: its frames against the 300 asked for, and this process's CPU
// while ffmpeg records.
#include "Features/ScreenText/CaptureFiles.h"
#include "Features/ScreenText/CaptureImage.h"
#include "Features/ScreenText/ScreenTextReader.h"
#include "Platform/Capture/FfmpegScreenRecorder.h"
#include "Platform/Capture/TesseractFunctions.h"
#include "Platform/Capture/TesseractTextRecogniser.h"
#include "Platform/Capture/X11ScreenGrabber.h"
#include "Platform/Capture/ZbarCodeScanner.h"
#include "Platform/Desktop/Windows/X11WindowSystem.h"
#include "Support/IdleCores.h"
#include "Support/PairedRuns.h"
#include "Support/TextPages.h"
#include "Support/VirtualDisplay.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QPushButton>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>

namespace {

// Paints the picture onto the root window, where it stays without a window
// manager.
bool screenCaptureBenchShowOnRoot(const QByteArray& display, const QImage& picture)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(connection))
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_gcontext_t context = xcb_generate_id(connection);
    xcb_create_gc(connection, context, root, 0, nullptr);
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < pixels.height(); row += 64) {
        const int rows = std::min(64, pixels.height() - row);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, context, uint16_t(pixels.width()), uint16_t(rows), 0,
                      int16_t(row), 0, 24, uint32_t(pixels.bytesPerLine() * rows), pixels.constScanLine(row));
    }
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    return true;
}

void ScreenStillToPng(benchmark::State& state)
{
    VirtualDisplay display({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("2560x1440x24")});
    if (!display.isRunning() || !screenCaptureBenchShowOnRoot(display.name(), Tests::numberedLinesPage({2560, 1440}, 55))) {
        state.SkipWithError("Xvfb could not start");
        return;
    }
    qputenv("DISPLAY", display.name());
    QTemporaryDir folder;
    Platform::Linux::X11WindowSystem windows(display.name());
    Platform::Linux::X11ScreenGrabber grabber(display.name(), true, windows);
    int count = 0;
    const auto ours = [&] {
        return Bench::timeInProcess([&] {
            const Base::Result<QImage> screen = grabber.grabArea(QRect(0, 0, 2560, 1440));
            const QString path = Features::ScreenText::CaptureFiles::temporaryPath(folder.path(), "png", "capture");
            (void)Features::ScreenText::CaptureFiles::writeNew(path, Features::ScreenText::CaptureImage::png(*screen));
            QFile::remove(path);
            ++count;
        });
    };
    const auto anchorOf = [&](const char* tool) {
        return [&folder, tool]() -> std::optional<Bench::RunCost> {
            const QString program = QStandardPaths::findExecutable(tool);
            if (program.isEmpty())
                return std::nullopt;
            const QString file = folder.filePath(QStringLiteral("%1.png").arg(tool));
            QFile::remove(file);
            return Bench::timeProgram(program, tool == QByteArray("scrot") ? QStringList{QStringLiteral("-o"), file}
                                                                            : QStringList{file});
        };
    };
    // One measured pass holds both anchors: the state's loop runs once.
    Bench::Pairs beside[2];
    const char* tools[2] = {"maim", "scrot"};
    for (auto _ : state)
        for (int tool = 0; tool < 2; ++tool)
            beside[tool] = Bench::runPairs(ours, anchorOf(tools[tool]));
    for (int tool = 0; tool < 2; ++tool)
        Bench::reportPairs("Screen still 2560x1440 to a PNG file", tools[tool], beside[tool],
                           {1.0, std::nullopt, std::string("wall <= ") + tools[tool] + " in every pair", true}, Bench::cacheState(false));
}
BENCHMARK(ScreenStillToPng)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The recogniser's own call, the limit of ours: one engine made once, then
// the page given to it and its lines read, on the calling thread alone.
class RecogniserCall {
public:
    RecogniserCall()
        : m_tesseract(Platform::Linux::TesseractFunctions::loaded())
        , m_engine(m_tesseract ? m_tesseract->create() : nullptr)
    {
        if (m_engine && m_tesseract->init(m_engine, nullptr, "eng") == 0) {
            m_tesseract->setPageSegMode(m_engine, tesseract::PSM_AUTO);
        } else if (m_engine) {
            m_tesseract->destroy(m_engine);
            m_engine = nullptr;
        }
    }
    ~RecogniserCall()
    {
        if (m_engine)
            m_tesseract->destroy(m_engine);
    }
    RecogniserCall(const RecogniserCall&) = delete;
    RecogniserCall& operator=(const RecogniserCall&) = delete;

    bool isReady() const { return m_engine; }
    // The page's text, its lines with text in the engine's order.
    QString read(const QImage& page)
    {
        show(page);
        QStringList lines;
        if (m_tesseract->recognize(m_engine, nullptr) == 0) {
            if (TessResultIterator* iterator = m_tesseract->iterator(m_engine)) {
                do {
                    if (char* line = m_tesseract->text(iterator, tesseract::RIL_TEXTLINE)) {
                        const QString text = QString::fromUtf8(line).trimmed();
                        if (!text.isEmpty())
                            lines.append(text);
                        m_tesseract->deleteText(line);
                    }
                } while (m_tesseract->next(iterator, tesseract::RIL_TEXTLINE));
                m_tesseract->deleteIterator(iterator);
            }
        }
        m_tesseract->clear(m_engine);
        return lines.join(u'\n');
    }
    // The engine's layout of the page alone, the part of its reading that a
    // page read in bands pays before the bands start (and again in each).
    void layOut(const QImage& page)
    {
        show(page);
        if (TessPageIterator* layout = m_tesseract->analyseLayout(m_engine))
            m_tesseract->deletePageIterator(layout);
        m_tesseract->clear(m_engine);
    }

private:
    void show(const QImage& page)
    {
        Platform::Linux::TesseractFunctions::keepToCallingThread();
        m_grey = page.convertToFormat(QImage::Format_Grayscale8);
        m_tesseract->setImage(m_engine, m_grey.constBits(), m_grey.width(), m_grey.height(), 1, int(m_grey.bytesPerLine()));
        m_tesseract->setSourceResolution(m_engine, 300);
    }

    const Platform::Linux::TesseractFunctions* m_tesseract;
    TessBaseAPI* m_engine;
    QImage m_grey;
};

// Ours, the command, the recogniser's own call and its layout alone, in
// turn, the order turning each round, with the cores idle just before each
// round, the load seen then, the bands ours read in, and whether its text
// was the call's.
struct PageTextRounds {
    Bench::Pairs ofCommand;
    Bench::Pairs ofCall;
    Bench::Pairs layoutOfCall;
    std::vector<double> idle;
    std::vector<double> load;
    std::vector<int> bands;
    int textsDiffering = 0;

    // The rounds that had at least `cores` idle.
    Bench::Pairs withIdle(double cores) const
    {
        Bench::Pairs kept;
        for (size_t round = 0; round < idle.size(); ++round) {
            if (idle[round] >= cores) {
                kept.ours.push_back(ofCommand.ours[round]);
                kept.anchor.push_back(ofCommand.anchor[round]);
            }
        }
        return kept;
    }
    // How many rounds were read in each number of bands, of those with and
    // without `cores` idle.
    std::string bandsText(double cores) const
    {
        std::string text;
        for (const bool idleEnough : {true, false}) {
            std::map<int, int> counts;
            for (size_t round = 0; round < idle.size(); ++round)
                if ((idle[round] >= cores) == idleEnough)
                    ++counts[bands[round]];
            text.append(idleEnough ? "bands with two cores idle:" : ", without:");
            for (const auto& [count, rounds] : counts)
                text.append(Bench::formatted(" %.0f", rounds)).append(Bench::formatted("x%.0f", count));
        }
        return text;
    }
};

void readPageText(benchmark::State& state, const std::string& what, const QImage& page)
{
    const QString tesseract = QStandardPaths::findExecutable(QStringLiteral("tesseract"));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("page.png"));
    page.save(file);
    Platform::Linux::TesseractTextRecogniser text;
    Platform::Linux::ZbarCodeScanner codes;
    Features::ScreenText::ScreenTextReader reader(text, codes);
    (void)reader.recogniseText(page);
    RecogniserCall call;
    if (tesseract.isEmpty() || !call.isReady()) {
        state.SkipWithError("tesseract or its English data is not installed");
        return;
    }
    (void)call.read(page);
    // The command reads OpenMP's limit as it starts; with its default team of
    // four spinning threads it takes tens of seconds on a busy machine, so
    // the anchor is its faster single-threaded run. Set only now: our own
    // copy of the library is loaded and keeps to one thread by itself.
    qputenv("OMP_THREAD_LIMIT", "1");
    PageTextRounds rounds;
    for (auto _ : state) {
        for (int round = 0; round < Bench::wantedPairs(); ++round) {
            rounds.idle.push_back(Bench::idleCores());
            rounds.load.push_back(Bench::loadAverage());
            Bench::RunCost ours, command, own, layout;
            std::optional<QString> ourText;
            QString ownText;
            const std::function<void()> runs[] = {
                [&] {
                    ours = Bench::timeInProcess([&] {
                        const Base::Result<std::optional<QString>> read = reader.recogniseText(page);
                        ourText = read ? *read : std::nullopt;
                    });
                },
                [&] { command = Bench::timeProgram(tesseract, {file, QStringLiteral("stdout")}).value_or(Bench::RunCost{}); },
                [&] { own = Bench::timeInProcess([&] { ownText = call.read(page); }); },
                [&] { layout = Bench::timeInProcess([&] { call.layOut(page); }); },
            };
            for (size_t index = 0; index < std::size(runs); ++index)
                runs[(index + size_t(round)) % std::size(runs)]();
            rounds.bands.push_back(text.lastBands());
            std::fprintf(stderr, "round %d: %.1f cores idle before, load %.1f, %d bands, ours %.0f ms (cpu %.0f), command %.0f ms, call %.0f ms, layout %.0f ms\n",
                         round, rounds.idle.back(), rounds.load.back(), rounds.bands.back(), ours.wallSeconds * 1e3,
                         ours.cpuSeconds * 1e3, command.wallSeconds * 1e3, own.wallSeconds * 1e3, layout.wallSeconds * 1e3);
            rounds.textsDiffering += ourText.value_or(QString()) != ownText;
            rounds.ofCommand.ours.push_back(ours);
            rounds.ofCommand.anchor.push_back(command);
            rounds.ofCall.ours.push_back(ours);
            rounds.ofCall.anchor.push_back(own);
            rounds.layoutOfCall.ours.push_back(layout);
            rounds.layoutOfCall.anchor.push_back(own);
        }
    }
    qunsetenv("OMP_THREAD_LIMIT");
    const Bench::Pairs idle = rounds.withIdle(2);
    const std::string seen = "idle cores before each round " + Bench::formatted("%.1f", Bench::minimumOf(rounds.idle))
        + " to " + Bench::formatted("%.1f", Bench::maximumOf(rounds.idle)) + ", load "
        + Bench::formatted("%.1f", Bench::minimumOf(rounds.load)) + " to " + Bench::formatted("%.1f", Bench::maximumOf(rounds.load))
        + ", " + rounds.bandsText(2);
    const std::string page_ = "Text of " + what + ", warm engine";
    Bench::addLine("MEASURE " + page_ + ", ours against the recogniser's own call | text differed in "
                   + std::to_string(rounds.textsDiffering) + " of " + std::to_string(rounds.idle.size())
                   + " rounds | goal the call's text in every round | " + (rounds.textsDiffering == 0 ? "HELD" : "MISSED"));
    Bench::reportPairs(page_ + ", beside the recogniser's own call (" + seen + ")", "one tesseract engine's call",
                       rounds.ofCall, {1.1, std::nullopt, "wall <= 1.1x the call's (median pair), at any load"},
                       Bench::cacheState(false));
    Bench::reportPairs(page_ + ", the engine's layout alone beside its whole call", "one tesseract engine's call",
                       rounds.layoutOfCall, {}, Bench::cacheState(false));
    if (idle.ours.empty())
        Bench::addLine("MEASURE " + page_ + ", with two cores idle | no round had two cores idle (" + seen
                       + ") | not judged | load " + Bench::formatted("%.1f", Bench::loadAverage()));
    else
        Bench::reportPairs(page_ + ", the " + std::to_string(idle.ours.size()) + " of " + std::to_string(rounds.idle.size())
                               + " rounds with two cores idle or more",
                           "tesseract page.png stdout", idle, {0.7, 1.1, "wall <= 0.7x tesseract, cpu <= 1.1x, in every pair", true},
                           Bench::cacheState(false));
    Bench::reportPairs(page_ + ", every round (" + seen + ")", "tesseract page.png stdout", rounds.ofCommand, {},
                       Bench::cacheState(false));
}

void PageText(benchmark::State& state)
{
    readPageText(state, "a 1200x800 page of 30 lines", Tests::numberedLinesPage());
}
BENCHMARK(PageText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void TwoColumnPageText(benchmark::State& state)
{
    readPageText(state, "a 1000x680 page of a headline, two columns and a closing block", Tests::twoColumnsPage());
}
BENCHMARK(TwoColumnPageText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void FiveCodes(benchmark::State& state)
{
    const QString qrencode = QStandardPaths::findExecutable(QStringLiteral("qrencode"));
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    QTemporaryDir folder;
    QImage picture(2000, 2000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        for (int code = 0; code < 5 && !qrencode.isEmpty(); ++code) {
            const QString file = folder.filePath(QStringLiteral("code%1.png").arg(code));
            QProcess::execute(qrencode, {QStringLiteral("-o"), file, QStringLiteral("-s"), QStringLiteral("6"),
                                         QStringLiteral("https://example.org/item/%1").arg(code)});
            painter.drawImage(QPoint(100 + (code % 3) * 600, 150 + (code / 3) * 900), QImage(file));
        }
    }
    const QString file = folder.filePath(QStringLiteral("codes.png"));
    picture.save(file);
    Platform::Linux::TesseractTextRecogniser text;
    Platform::Linux::ZbarCodeScanner codes;
    Features::ScreenText::ScreenTextReader reader(text, codes);
    const auto ours = [&] {
        return Bench::timeInProcess([&] {
            const std::optional<QImage> read = Features::ScreenText::CaptureImage::read(file);
            (void)reader.recogniseCodes(*read);
        });
    };
    const auto anchor = [&]() -> std::optional<Bench::RunCost> {
        if (zbarimg.isEmpty())
            return std::nullopt;
        return Bench::timeProgram(zbarimg, {QStringLiteral("-q"), file});
    };
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, anchor);
    const Base::Result<QStringList> found = reader.recogniseCodes(picture);
    Bench::reportPairs("Five QR codes in 2000x2000 (" + std::to_string(found ? found->size() : 0) + " read)",
                       "zbarimg -q", pairs, {1.0, std::nullopt, "wall <= zbarimg"}, Bench::cacheState(false));
}
BENCHMARK(FiveCodes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void Recording(benchmark::State& state)
{
    VirtualDisplay display({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("2560x1440x24")});
    const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    if (!display.isRunning() || ffprobe.isEmpty() || !screenCaptureBenchShowOnRoot(display.name(), Tests::numberedLinesPage({2560, 1440}, 55))) {
        state.SkipWithError("Xvfb or ffmpeg missing");
        return;
    }
    QTemporaryDir folder;
    const QString movie = folder.filePath(QStringLiteral("recording.mov"));
    Platform::Linux::FfmpegScreenRecorder recorder(display.name(), [] { return QStringLiteral("/usr/bin/ffmpeg"); });
    double cpu = 0;
    for (auto _ : state) {
        std::optional<Base::Result<int>> status;
        const double before = Bench::processCpuSeconds();
        std::thread recording([&] { status = recorder.record(QRect(0, 0, 1920, 1080), movie); });
        // The Stop control is pressed after ten seconds, as a person would.
        const auto started = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        const double idleBefore = Bench::processCpuSeconds();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("recordingStopControl"))
                if (auto* stop = widget->findChild<QPushButton*>())
                    stop->click();
        while (!status) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        recording.join();
        cpu = idleBefore - before;
    }
    QProcess probe;
    probe.start(ffprobe, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                          QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                          QStringLiteral("stream=nb_read_frames"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), movie});
    probe.waitForFinished(60000);
    const int frames = QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toInt();
    Bench::reportFigure("Recording 10 s at 1920x1080, this process's CPU over the 10 s", cpu, cpu, 0.1,
                        "frames " + std::to_string(frames) + " of 300 (" + std::to_string(std::max(0, 300 - frames))
                            + " dropped)",
                        "our CPU <= 1% of a core", Bench::cacheState(false));
}
BENCHMARK(Recording)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
