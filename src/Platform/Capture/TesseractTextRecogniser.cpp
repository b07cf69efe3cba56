#include "Platform/Capture/TesseractTextRecogniser.h"

#include "Platform/Capture/TesseractFunctions.h"
#include "Platform/Hardware/KernelStatistics.h"

#include "Base/Threads/ParallelEach.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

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

// The box in pixels of every line of text the layout finds.
QList<QRect> tesseractLineBoxes(const TesseractFunctions& tesseract, TessBaseAPI* engine)
{
    QList<QRect> boxes;
    TessPageIterator* lines = tesseract.analyseLayout(engine);
    if (!lines)
        return boxes;
    do {
        int left = 0, top = 0, right = 0, bottom = 0;
        if (tesseract.boundingBox(lines, tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom))
            boxes.append(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    } while (tesseract.pageNext(lines, tesseract::RIL_TEXTLINE));
    tesseract.deletePageIterator(lines);
    return boxes;
}

// Recognises what `engine` was given, a part of a picture of `size` whose
// top left is at `offset`, read at `scale` times its size, and appends its
// lines with their boxes normalised to the picture; false when recognition
// failed.
bool tesseractReadLines(const TesseractFunctions& tesseract, TessBaseAPI* engine, QSize size, QPoint offset,
                        double scale, QList<TextObservation>& lines)
{
    if (tesseract.recognize(engine, nullptr) != 0)
        return false;
    TessResultIterator* iterator = tesseract.iterator(engine);
    if (!iterator)
        return true;
    const double width = size.width();
    const double height = size.height();
    int block = -1;
    do {
        if (block < 0 || tesseract.isAtBeginningOf(tesseract.pageIterator(iterator), tesseract::RIL_BLOCK))
            ++block;
        char* utf8 = tesseract.text(iterator, tesseract::RIL_TEXTLINE);
        if (!utf8)
            continue;
        const QString text = QString::fromUtf8(utf8).trimmed();
        tesseract.deleteText(utf8);
        int left = 0, top = 0, right = 0, bottom = 0;
        if (text.isEmpty()
            || !tesseract.boundingBox(tesseract.pageIterator(iterator), tesseract::RIL_TEXTLINE, &left, &top, &right,
                                      &bottom))
            continue;
        const double x = offset.x() + left / scale;
        const double y = offset.y() + top / scale;
        const double w = (right - left) / scale;
        const double h = (bottom - top) / scale;
        lines.append({QRectF(x / width, 1.0 - (y + h) / height, w / width, h / height), text, std::max(block, 0)});
    } while (tesseract.next(iterator, tesseract::RIL_TEXTLINE));
    tesseract.deleteIterator(iterator);
    return true;
}

void tesseractSetImage(const TesseractFunctions& tesseract, TessBaseAPI* engine, const QImage& grey)
{
    tesseract.setImage(engine, grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
    tesseract.setSourceResolution(engine, 300);
}

// Reads `part` of a picture of `size`, its top left at `offset`: the lines
// are found first, and the part read again at another size only when their
// height asks for it; recognition goes on from the lines found when the size
// is kept, so the layout is paid once.
bool tesseractReadPart(const TesseractFunctions& tesseract, TessBaseAPI* engine, const QImage& part, QSize size,
                       QPoint offset, QList<TextObservation>& lines)
{
    tesseractSetImage(tesseract, engine, part);
    QList<int> heights;
    for (const QRect& line : tesseractLineBoxes(tesseract, engine))
        heights.append(line.height());
    const double scale = TesseractTextRecogniser::readingScale(heights);
    QImage scaled;
    if (scale != 1.0) {
        scaled = part.scaled(part.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        tesseractSetImage(tesseract, engine, scaled);
    }
    const double kept = scale != 1.0 ? double(scaled.width()) / part.width() : 1.0;
    const bool read = tesseractReadLines(tesseract, engine, size, offset, kept, lines);
    tesseract.clear(engine);
    return read;
}

} // namespace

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

QList<QRect> TesseractTextRecogniser::readingBands(QList<QRect> lines, QSize size, int most, const QList<QRect>& gutters)
{
    const QRect whole(QPoint(0, 0), size);
    std::sort(lines.begin(), lines.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    // Runs of lines whose rows overlap: a cut goes only between two runs.
    struct Run {
        int top;
        int bottom;
        qint64 area;
    };
    QList<Run> runs;
    qint64 total = 0;
    for (const QRect& line : std::as_const(lines)) {
        const QRect inside = line.intersected(whole);
        if (inside.isEmpty())
            continue;
        const qint64 area = qint64(inside.width()) * inside.height();
        total += area;
        if (!runs.isEmpty() && inside.top() <= runs.last().bottom) {
            runs.last().bottom = std::max(runs.last().bottom, inside.bottom());
            runs.last().area += area;
        } else {
            runs.append({inside.top(), inside.bottom(), area});
        }
    }
    const int count = int(std::min({qint64(std::max(most, 1)), total / leastBandArea, 2 + total / areaPerFurtherBand}));
    if (count < 2 || runs.size() < 2)
        return {whole};
    // A run under half as tall as most is a part of a line whose rows hold
    // no ink somewhere (the dots over its i's, its accents or quotes, an
    // underline): a cut beside it could go through that line.
    QList<int> heights;
    for (const Run& run : std::as_const(runs))
        heights.append(run.bottom - run.top + 1);
    const auto middle = heights.begin() + heights.size() / 2;
    std::nth_element(heights.begin(), middle, heights.end());
    const auto wholeLine = [typical = *middle](const Run& run) { return 2 * (run.bottom - run.top + 1) >= typical; };
    // Columns go on across a gap where a gutter of the run above it and one
    // of the run below it share their place across the page: a band of a
    // few of their rows would read them as lines spanning the page.
    const auto guttersOf = [&gutters](const Run& run) {
        QList<QRect> inside;
        for (const QRect& gutter : gutters)
            if (gutter.center().y() >= run.top && gutter.center().y() <= run.bottom)
                inside.append(gutter);
        return inside;
    };
    const auto columnsGoOn = [&](const Run& above, const Run& below) {
        const QList<QRect> upper = guttersOf(above);
        for (const QRect& lower : guttersOf(below))
            for (const QRect& each : upper)
                if (each.left() <= lower.right() && lower.left() <= each.right())
                    return true;
        return false;
    };
    // For each share of the area, the gap whose running area comes nearest.
    QList<int> gaps;
    for (int share = 1; share < count; ++share) {
        const qint64 goal = total * share / count;
        qint64 running = 0;
        int best = -1;
        qint64 bestDistance = -1;
        for (int gap = 0; gap + 1 < runs.size(); ++gap) {
            running += runs.at(gap).area;
            if (!wholeLine(runs.at(gap)) || !wholeLine(runs.at(gap + 1)) || columnsGoOn(runs.at(gap), runs.at(gap + 1)))
                continue;
            const qint64 distance = std::abs(running - goal);
            if (bestDistance < 0 || distance < bestDistance) {
                best = gap;
                bestDistance = distance;
            }
        }
        if (best >= 0 && !gaps.contains(best))
            gaps.append(best);
    }
    if (gaps.isEmpty())
        return {whole};
    std::sort(gaps.begin(), gaps.end());
    QList<QRect> bands;
    int top = 0;
    for (const int gap : std::as_const(gaps)) {
        // Through the gap's middle, so each band keeps a margin round its text.
        const int cut = (runs.at(gap).bottom + 1 + runs.at(gap + 1).top) / 2;
        bands.append(QRect(0, top, size.width(), cut - top));
        top = cut;
    }
    bands.append(QRect(0, top, size.width(), size.height() - top));
    return bands;
}

QList<QRect> TesseractTextRecogniser::inkRows(const QImage& grey, QList<QRect>* gutters)
{
    QList<QRect> rows;
    if (grey.format() != QImage::Format_Grayscale8)
        return rows;
    std::optional<QRect> open;
    // Which columns of the open run hold ink, for its gutters.
    std::vector<bool> inked(gutters ? size_t(grey.width()) : 0, false);
    const auto close = [&] {
        const QRect run = *std::exchange(open, std::nullopt);
        rows.append(run);
        if (!gutters)
            return;
        int blankFrom = -1;
        for (int x = run.left(); x <= run.right() + 1; ++x) {
            const bool ink = x > run.right() || inked[size_t(x)];
            if (!ink && blankFrom < 0)
                blankFrom = x;
            if (ink && blankFrom >= 0 && x - blankFrom > gutterHeights * run.height())
                gutters->append(QRect(blankFrom, run.top(), x - blankFrom, run.height()));
            if (ink)
                blankFrom = -1;
        }
        std::fill(inked.begin(), inked.end(), false);
    };
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        int first = -1;
        int last = -1;
        for (int x = 0; x + 1 < grey.width(); ++x) {
            if (std::abs(int(row[x + 1]) - int(row[x])) >= inkStep) {
                first = first < 0 ? x : first;
                last = x + 1;
                if (gutters)
                    inked[size_t(x)] = inked[size_t(x) + 1] = true;
            }
        }
        if (first < 0) {
            if (open)
                close();
            continue;
        }
        const QRect here(first, y, last - first + 1, 1);
        open = open ? open->united(here) : here;
    }
    if (open)
        close();
    return rows;
}

QList<TextObservation> TesseractTextRecogniser::joinBands(const QList<QList<TextObservation>>& bands)
{
    // Each block as one box, in the page's numbering.
    struct Block {
        int number;
        QRectF box;
    };
    const auto blocksOf = [](const QList<TextObservation>& lines) {
        QList<Block> blocks;
        for (const TextObservation& line : lines) {
            if (blocks.isEmpty() || blocks.last().number != line.block)
                blocks.append({line.block, line.box});
            else
                blocks.last().box = blocks.last().box.united(line.box);
        }
        return blocks;
    };
    // Over most of the wider one's width: a headline over a column is no
    // part of it.
    const auto sharesColumn = [](const QRectF& a, const QRectF& b) {
        const double overlap = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
        return overlap > std::max(a.width(), b.width()) / 2;
    };
    QList<TextObservation> joined;
    QList<Block> above;
    int next = 0;
    for (const QList<TextObservation>& band : bands) {
        const QList<Block> here = blocksOf(band);
        QHash<int, int> numbers;
        for (const Block& block : here) {
            // y is up: a box's top() is its lower edge on the page.
            QList<const Block*> over;
            for (const Block& candidate : above)
                if (sharesColumn(candidate.box, block.box))
                    over.append(&candidate);
            const auto lowest = std::min_element(over.cbegin(), over.cend(), [](const Block* a, const Block* b) {
                return a->box.top() < b->box.top();
            });
            // The column above ends in one block, not in several side by side
            // (a block across two columns starts afresh).
            const bool oneColumnAbove = lowest != over.cend() && std::all_of(over.cbegin(), over.cend(), [&](const Block* other) {
                return other == *lowest || other->box.top() >= (*lowest)->box.bottom();
            });
            const bool firstInColumn = std::none_of(here.cbegin(), here.cend(), [&](const Block& other) {
                return other.number != block.number && sharesColumn(other.box, block.box)
                    && other.box.bottom() > block.box.bottom();
            });
            // A column the cut went through goes on as the block above it.
            numbers.insert(block.number, oneColumnAbove && firstInColumn ? (*lowest)->number : next++);
        }
        for (TextObservation line : band) {
            line.block = numbers.value(line.block);
            joined.append(line);
        }
        above = blocksOf(joined.mid(joined.size() - band.size()));
    }
    return joined;
}

int TesseractTextRecogniser::defaultBands()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

int TesseractTextRecogniser::idleBands(double load, int cores, int most)
{
    const double idle = std::floor(double(cores) - std::max(load, 0.0));
    return int(std::clamp(idle, 1.0, double(std::max(most, 1))));
}

double TesseractTextRecogniser::systemLoad()
{
    // The threads runnable now, less the one asking: the minute's average
    // would still count a load that ended, or miss one that just began.
    QFile file(QStringLiteral("/proc/loadavg"));
    const std::optional<int> runnable
        = file.open(QIODevice::ReadOnly) ? KernelStatistics::runnableNow(file.read(256)) : std::nullopt;
    return runnable ? std::max(*runnable - 1, 0) : 0;
}

TesseractTextRecogniser::TesseractTextRecogniser(int mostBands, std::function<double()> load,
                                                 std::chrono::milliseconds kept)
    : m_mostBands(std::max(mostBands, 1))
    , m_load(std::move(load))
    , m_dropBandEngines(QStringLiteral("com.tessary.app.screentext.engines"), kept, [this] { keepOneIdle(); })
{
}

TesseractTextRecogniser::~TesseractTextRecogniser()
{
    m_dropBandEngines.cancel();
    if (const TesseractFunctions* tesseract = TesseractFunctions::loaded())
        for (void* engine : std::as_const(m_idle))
            tesseract->destroy(static_cast<TessBaseAPI*>(engine));
}

void* TesseractTextRecogniser::takeEngine()
{
    {
        QMutexLocker lock(&m_lock);
        if (!m_idle.isEmpty())
            return m_idle.takeLast();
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
    m_idle.append(engine);
}

qsizetype TesseractTextRecogniser::idleEngines()
{
    QMutexLocker lock(&m_lock);
    return m_idle.size();
}

void TesseractTextRecogniser::keepOneIdle()
{
    QList<void*> extra;
    {
        QMutexLocker lock(&m_lock);
        while (m_idle.size() > 1)
            extra.append(m_idle.takeLast());
    }
    const TesseractFunctions* tesseract = TesseractFunctions::loaded();
    for (void* engine : std::as_const(extra))
        tesseract->destroy(static_cast<TessBaseAPI*>(engine));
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
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // More bands than idle cores only take turns on the busy ones, each
    // band's engine made for nothing. The bands are cut by where the picture
    // has ink, which costs a pass over its pixels: each band then has its
    // lines found once, by its own engine.
    const int mostBands = idleBands(m_load ? m_load() : 0, QThread::idealThreadCount(), m_mostBands);
    QList<QRect> gutters;
    const QList<QRect> bands = mostBands > 1
        ? readingBands(inkRows(grey, &gutters), grey.size(), mostBands, gutters)
        : QList<QRect>{grey.rect()};
    QList<TextObservation> lines;
    bool read = true;
    if (bands.size() == 1) {
        read = tesseractReadPart(*tesseract, engine, grey, grey.size(), QPoint(0, 0), lines);
        giveBack(engine);
    } else {
        giveBack(engine);
        // Each band on a thread of its own with an engine of its own; the
        // lines are joined from the top band down.
        QList<QList<TextObservation>> banded(bands.size());
        std::atomic<bool> failed = false;
        Base::ParallelEach::run(
            *QThreadPool::globalInstance(), bands.size(),
            [&](qsizetype index) {
                auto* each = static_cast<TessBaseAPI*>(takeEngine());
                if (!each) {
                    failed = true;
                    return;
                }
                TesseractFunctions::keepToCallingThread();
                // A band of its own rather than a rectangle of the page:
                // tesseract reads some rectangles of a page as noise.
                const QRect band = bands.at(index);
                if (!tesseractReadPart(*tesseract, each, grey.copy(band), grey.size(), band.topLeft(), banded[index]))
                    failed = true;
                giveBack(each);
            },
            int(bands.size()) - 1);
        read = !failed;
        lines = joinBands(banded);
    }
    if (idleEngines() > 1)
        m_dropBandEngines.arm();
    if (!read)
        return Base::failure(QStringLiteral("The picture could not be read for text."));
    return lines;
}

} // namespace Platform::Linux
