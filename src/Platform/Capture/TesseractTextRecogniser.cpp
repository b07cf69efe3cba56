#include "Platform/Capture/TesseractTextRecogniser.h"

#include "Platform/Capture/LeptonicaFunctions.h"
#include "Platform/Capture/TesseractBands.h"
#include "Platform/Capture/TesseractFunctions.h"
#include "Platform/Capture/TesseractPage.h"
#include "Platform/Hardware/ProcIdleCores.h"

#include "Base/Log/Log.h"
#include "Base/Threads/ParallelEach.h"

#include <QLocale>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform::Linux {

namespace {

QString tesseractLanguages(const TesseractFunctions& tesseract, TessBaseAPI* engine)
{
    const QString own = QLocale::languageToCode(QLocale::system().language(), QLocale::ISO639Part2T);
    if (own.isEmpty() || own == QLatin1String("eng"))
        return QStringLiteral("eng");
    char** available = tesseract.availableLanguages(engine);
    bool installed = false;
    for (char** each = available; each && *each; ++each)
        installed = installed || own == QLatin1String(*each);
    tesseract.deleteTextArray(available);
    return installed ? QStringLiteral("eng+") + own : QStringLiteral("eng");
}

// A line read from a picture `scale` times the size of one of `size`,
// placed on that one.
TextObservation tesseractObservation(const TesseractPage::ReadLine& line, int block, double scale, QSize size)
{
    const double x = line.box.left() / scale;
    const double y = line.box.top() / scale;
    const double w = (line.box.width()) / scale;
    const double h = (line.box.height()) / scale;
    return {QRectF(x / size.width(), 1.0 - (y + h) / size.height(), w / size.width(), h / size.height()), line.text,
            block};
}

} // namespace

struct TesseractTextRecogniser::Reading {
    const TesseractFunctions& tesseract;
    TessBaseAPI* engine;
    // At the size it is read, and that size's scale.
    QImage picture;
    double scale = 1;
    TesseractPage::Layout layout;
    QList<TesseractBands::Band> bands;
    QList<TesseractPage::ReadLine> lines;
};

bool TesseractTextRecogniser::needsEnlarging(QList<int> lineHeights)
{
    if (lineHeights.isEmpty())
        return true;
    // The upper quartile: a fragment without ascenders or descenders ("a
    // 10 cm ruse") measures only its small letters.
    const auto quartile = lineHeights.begin() + lineHeights.size() * 3 / 4;
    std::nth_element(lineHeights.begin(), quartile, lineHeights.end());
    return *quartile < smallLineHeight;
}

double TesseractTextRecogniser::readingScale(const QList<int>& lineHeights)
{
    if (needsEnlarging(lineHeights))
        return 2;
    QList<int> heights = lineHeights;
    const auto quartile = heights.begin() + heights.size() * 3 / 4;
    std::nth_element(heights.begin(), quartile, heights.end());
    return *quartile > largeLineHeight ? double(largeLineHeight) / *quartile : 1.0;
}

int TesseractTextRecogniser::defaultBands()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

int TesseractTextRecogniser::bandsForIdle(std::optional<double> idle, int most)
{
    if (!idle)
        return 1;
    return int(std::clamp(1.0 + std::round(std::max(*idle, 0.0)), 1.0, double(std::max(most, 1))));
}

TesseractTextRecogniser::TesseractTextRecogniser()
    : TesseractTextRecogniser(Banding{})
{
}

TesseractTextRecogniser::TesseractTextRecogniser(Banding banding, std::unique_ptr<IdleCores> idle,
                                                 std::chrono::milliseconds kept)
    : m_banding{std::max(banding.most, 1), banding.forced}
    , m_idle(idle ? std::move(idle) : std::make_unique<ProcIdleCores>())
    , m_dropBandEngines(QStringLiteral("com.tessary.app.screentext.engines"), kept, [this] { keepOneIdle(); })
{
}

TesseractTextRecogniser::~TesseractTextRecogniser()
{
    m_dropBandEngines.cancel();
    if (const TesseractFunctions* tesseract = TesseractFunctions::loaded())
        for (void* engine : std::as_const(m_idleEngines))
            tesseract->destroy(static_cast<TessBaseAPI*>(engine));
}

void* TesseractTextRecogniser::takeEngine()
{
    {
        QMutexLocker lock(&m_lock);
        if (!m_idleEngines.isEmpty())
            return m_idleEngines.takeLast();
    }
    return makeEngine();
}

void* TesseractTextRecogniser::makeEngine()
{
    const TesseractFunctions* tesseract = TesseractFunctions::loaded();
    TessBaseAPI* engine = tesseract->create();
    // The engine tells what it found ("Detected 9 diacritics") on standard
    // error, which is the application's log; its debug file takes it instead.
    tesseract->setVariable(engine, "debug_file", "/dev/null");
    if (tesseract->init(engine, nullptr, "eng") != 0) {
        tesseract->destroy(engine);
        return nullptr;
    }
    const QByteArray languages = tesseractLanguages(*tesseract, engine).toLatin1();
    if (languages != "eng"
        && tesseract->init(engine, nullptr, languages.constData()) != 0
        && tesseract->init(engine, nullptr, "eng") != 0) {
        tesseract->destroy(engine);
        return nullptr;
    }
    tesseract->setPageSegMode(engine, tesseract::PSM_AUTO);
    return engine;
}

void TesseractTextRecogniser::giveBack(void* engine)
{
    QMutexLocker lock(&m_lock);
    m_idleEngines.append(engine);
}

qsizetype TesseractTextRecogniser::idleEngines()
{
    QMutexLocker lock(&m_lock);
    return m_idleEngines.size();
}

void TesseractTextRecogniser::keepOneIdle()
{
    QList<void*> extra;
    {
        QMutexLocker lock(&m_lock);
        while (m_idleEngines.size() > 1)
            extra.append(m_idleEngines.takeLast());
    }
    const TesseractFunctions* tesseract = TesseractFunctions::loaded();
    for (void* engine : std::as_const(extra))
        tesseract->destroy(static_cast<TessBaseAPI*>(engine));
}

bool TesseractTextRecogniser::readWhole(Reading& reading)
{
    TesseractPage page(reading.tesseract, reading.engine);
    const bool read = page.recognise();
    reading.lines = page.readLines(reading.layout);
    page.clear();
    return read;
}

bool TesseractTextRecogniser::readInBands(Reading& reading)
{
    // The first band is read by the engine that laid the page out; each
    // other lays it out again, on a thread of its own.
    QList<QList<TesseractPage::ReadLine>> banded(reading.bands.size());
    std::atomic<bool> failed = false;
    std::atomic<bool> laidOutOtherwise = false;
    Base::ParallelEach::run(
        *QThreadPool::globalInstance(), reading.bands.size(),
        [&](qsizetype index) {
            auto* engine = index == 0 ? reading.engine : static_cast<TessBaseAPI*>(takeEngine());
            if (!engine) {
                failed = true;
                return;
            }
            TesseractFunctions::keepToCallingThread();
            TesseractPage page(reading.tesseract, engine);
            const TesseractBands::Band& band = reading.bands.at(index);
            if (index > 0) {
                page.show(reading.picture);
                const std::optional<TesseractPage::Layout> own = page.layOut();
                laidOutOtherwise = laidOutOtherwise || !own || !own->sameLines(reading.layout);
            }
            if (!laidOutOtherwise && page.recogniseBand(reading.picture, reading.layout, band, index + 1 == reading.bands.size())) {
                for (const TesseractPage::ReadLine& line : page.readLines(reading.layout)) {
                    // A line placed on none of the layout's could be the band's.
                    laidOutOtherwise = laidOutOtherwise || line.line < 0;
                    if (line.line >= band.first && line.line < band.end)
                        banded[index].append(line);
                }
            } else if (!laidOutOtherwise) {
                failed = true;
            }
            page.clear();
            if (index > 0)
                giveBack(engine);
        },
        int(reading.bands.size()) - 1);
    if (laidOutOtherwise && !failed) {
        // Never seen: an engine's layout is a function of the page. Read
        // whole rather than give lines that may differ from it.
        Base::Log::screenText().error("A page read in bands was laid out otherwise by a band; read whole");
        TesseractPage page(reading.tesseract, reading.engine);
        page.show(reading.picture);
        const std::optional<TesseractPage::Layout> layout = page.layOut();
        reading.layout = layout.value_or(TesseractPage::Layout{});
        return readWhole(reading);
    }
    for (const QList<TesseractPage::ReadLine>& lines : std::as_const(banded))
        reading.lines += lines;
    return !failed;
}

Base::Result<QList<TextObservation>> TesseractTextRecogniser::recognise(const QImage& image, bool)
{
    const TesseractFunctions* tesseract = TesseractFunctions::loaded();
    if (!tesseract)
        return Base::failure(QStringLiteral("Text cannot be read: the tesseract library is not installed."));
    if (image.isNull())
        return QList<TextObservation>{};
    auto* engine = static_cast<TessBaseAPI*>(takeEngine());
    if (!engine)
        return Base::failure(QStringLiteral("Text cannot be read: tesseract's English data is not installed."));

    TesseractFunctions::keepToCallingThread();
    // The cores left idle are counted while the page is laid out.
    const std::optional<IdleCores::Mark> start = m_idle->mark();
    Reading reading{*tesseract, engine, image.convertToFormat(QImage::Format_Grayscale8), 1.0, {}, {}, {}};
    layOut(reading);
    const int wanted = m_banding.forced ? m_banding.most
                                        : bandsForIdle(start ? m_idle->idleSince(*start) : std::nullopt, m_banding.most);
    planBands(reading, wanted);
    const bool read = reading.bands.size() == 1 ? readWhole(reading) : readInBands(reading);
    giveBack(engine);
    if (idleEngines() > 1)
        m_dropBandEngines.arm();
    if (!read)
        return Base::failure(QStringLiteral("The picture could not be read for text."));
    QList<TextObservation> observations;
    int block = 0;
    for (const TesseractPage::ReadLine& line : std::as_const(reading.lines)) {
        block = line.line >= 0 ? reading.layout.blocks.at(line.line) : block;
        observations.append(tesseractObservation(line, block, reading.scale, image.size()));
    }
    return observations;
}

void TesseractTextRecogniser::layOut(Reading& reading)
{
    TesseractPage page(reading.tesseract, reading.engine);
    page.show(reading.picture);
    std::optional<TesseractPage::Layout> layout = page.layOut();
    const double scale = readingScale(layout ? layout->lineHeights() : QList<int>{});
    if (scale != 1.0) {
        const QImage grey = reading.picture;
        reading.picture = grey.scaled(grey.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        reading.scale = double(reading.picture.width()) / grey.width();
        page.show(reading.picture);
        layout = page.layOut();
    }
    reading.layout = layout.value_or(TesseractPage::Layout{});
}

void TesseractTextRecogniser::planBands(Reading& reading, int wanted)
{
    reading.bands = {{0, reading.layout.lines.size(), 0}};
    if (wanted > 1 && reading.layout.readRowsKnown && LeptonicaFunctions::loaded())
        reading.bands = TesseractBands::plan(reading.layout.lines, wanted,
                                             layoutCostPerPixel * reading.picture.width() * reading.picture.height(),
                                             m_banding.forced);
    m_lastBands = int(reading.bands.size());
}

} // namespace Platform::Linux
