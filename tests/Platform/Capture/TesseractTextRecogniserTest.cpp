#include "Platform/Capture/TesseractFunctions.h"
#include "Platform/Capture/TesseractTextRecogniser.h"
#include "Support/CapturedStandardError.h"
#include "Support/Eventually.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <tuple>

using Platform::Linux::TesseractTextRecogniser;

namespace {

QImage tesseractTestPage(int pixelSize)
{
    QImage page(40 + pixelSize * 30, pixelSize * 6, QImage::Format_RGB32);
    page.fill(QColor(246, 248, 252));
    QPainter painter(&page);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(20, pixelSize * 2), QStringLiteral("Invoice 2041 due on Friday"));
    painter.drawText(QPoint(20, pixelSize * 4), QStringLiteral("Total amount 318 euros"));
    return page;
}

// The threads that bear the process's own name: OpenMP's workers inherit it,
// while Qt's pooled image scaling names its own.
int tesseractTestThreads()
{
    QFile own(QStringLiteral("/proc/self/comm"));
    if (!own.open(QIODevice::ReadOnly))
        return -1;
    const QString process = QString::fromUtf8(own.readAll()).trimmed();
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && QString::fromUtf8(name.readAll()).trimmed() == process)
            ++count;
    }
    return count;
}

} // namespace

TEST(TesseractTextRecogniser, EnlargesOnlyWhenMostLinesAreSmall)
{
    struct Case {
        QList<int> heights;
        bool enlarged;
    };
    for (const Case& each : std::initializer_list<Case>{
             {{}, true},
             {{9, 9, 9, 9, 30}, true},
             {{11}, true},
             {{12}, false},
             // Fragments of small letters beside whole lines of the same text.
             {{9, 9, 15, 15}, false},
         })
        EXPECT_EQ(TesseractTextRecogniser::needsEnlarging(each.heights), each.enlarged) << each.heights.size();
    // Large text is read brought down to 20 px lines, text between as it is.
    EXPECT_EQ(TesseractTextRecogniser::readingScale({10, 11}), 2.0);
    EXPECT_EQ(TesseractTextRecogniser::readingScale({12, 20, 20}), 1.0);
    EXPECT_DOUBLE_EQ(TesseractTextRecogniser::readingScale({30, 40, 40, 40}), 0.5);
}

// Small screen text is read whole only enlarged, large text at its own size;
// both read back exactly, on the calling thread alone.
TEST(TesseractTextRecogniser, ReadsSmallAndLargeScreenTextOnTheCallingThread)
{
    if (!Platform::Linux::TesseractFunctions::loaded())
        GTEST_SKIP() << "libtesseract is not installed (scripts/setup installs it)";
    QList<std::pair<int, QImage>> pages;
    for (const int pixelSize : {9, 10, 11, 12, 13, 14, 16, 20, 28})
        pages.append({pixelSize, tesseractTestPage(pixelSize)});
    TesseractTextRecogniser recogniser;
    const int threadsBefore = tesseractTestThreads();
    for (const auto& [pixelSize, page] : std::as_const(pages)) {
        const Base::Result<QList<Platform::TextObservation>> read = recogniser.recognise(page, true);
        ASSERT_TRUE(read) << read.error().toStdString();
        QList<Platform::TextObservation> lines = *read;
        std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.box.top() > b.box.top(); });
        QStringList texts;
        for (const Platform::TextObservation& line : lines)
            texts.append(line.text);
        EXPECT_EQ(texts, QStringList({"Invoice 2041 due on Friday", "Total amount 318 euros"})) << pixelSize << " px";
        // Read at another size, the line is still placed where it was drawn:
        // its left at x 20, from its ascenders to its descenders round the
        // baseline at twice the text's size.
        ASSERT_FALSE(lines.isEmpty());
        const QRectF box = lines.first().box;
        const double bottom = (1.0 - box.top()) * page.height();
        const double slack = 2 + pixelSize * 0.1;
        EXPECT_NEAR(box.left() * page.width(), 20, slack) << pixelSize << " px";
        EXPECT_NEAR(bottom - box.height() * page.height(), pixelSize * 2 - pixelSize * 0.76, slack) << pixelSize << " px";
        EXPECT_NEAR(bottom, pixelSize * 2 + pixelSize * 0.24, slack) << pixelSize << " px";
    }
    EXPECT_EQ(tesseractTestThreads(), threadsBefore);
}

TEST(TesseractTextRecogniser, ReadsInNoMoreBandsThanCoresAreIdle)
{
    struct Case {
        double load;
        int cores;
        int most;
        int bands;
    };
    for (const Case& each : std::initializer_list<Case>{
             {0.0, 15, 4, 4},
             {12.9, 15, 4, 2},
             {13.5, 15, 4, 1},
             {55.0, 15, 4, 1},
             {0.2, 2, 4, 1},
             {0.0, 1, 4, 1},
             {0.0, 8, 1, 1},
         })
        EXPECT_EQ(TesseractTextRecogniser::idleBands(each.load, each.cores, each.most), each.bands)
            << each.load << " on " << each.cores;
}

// Bands are cut where a picture has no ink: rows whose ink overlaps are one
// run, a gradient or a faint shade is no ink.
TEST(TesseractTextRecogniser, FindsRowsOfInkAcrossTheirWholeWidth)
{
    QImage picture(200, 60, QImage::Format_Grayscale8);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.scanLine(y)[x] = uchar(200 + x / 8);
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(QPoint(10, 5), QPoint(49, 9)), Qt::black);
        painter.fillRect(QRect(QPoint(120, 8), QPoint(159, 14)), Qt::black);
        painter.fillRect(QRect(QPoint(30, 30), QPoint(39, 31)), Qt::black);
        painter.fillRect(QRect(QPoint(30, 45), QPoint(90, 55)), QColor(215, 215, 215));
    }
    EXPECT_EQ(TesseractTextRecogniser::inkRows(picture),
              (QList<QRect>{QRect(QPoint(9, 5), QPoint(160, 14)), QRect(QPoint(29, 30), QPoint(40, 31))}));
    QImage blank(50, 20, QImage::Format_Grayscale8);
    blank.fill(255);
    EXPECT_TRUE(TesseractTextRecogniser::inkRows(blank).isEmpty());
}

// A cut through two columns leaves the top of each in one band and the rest
// in the next: joined, each column is one block again, and what follows
// them is numbered after both.
TEST(TesseractTextRecogniser, JoinsAColumnCutBetweenBandsIntoOneBlock)
{
    using Platform::TextObservation;
    const auto line = [](const char* text, double top, double left, double right, int block) {
        return TextObservation{QRectF(left, 1.0 - top - 0.04, right - left, 0.04), QString::fromLatin1(text), block};
    };
    const QList<QList<TextObservation>> bands{
        {line("L1", 0.05, 0.05, 0.4, 0), line("L2", 0.15, 0.05, 0.4, 0), line("R1", 0.05, 0.55, 0.9, 1),
         line("R2", 0.15, 0.55, 0.9, 1)},
        {line("L3", 0.55, 0.05, 0.4, 0), line("R3", 0.55, 0.55, 0.9, 1), line("Headline", 0.7, 0.05, 0.9, 2),
         line("Next", 0.8, 0.05, 0.5, 3)},
    };
    const auto numbered = [](const QList<QList<TextObservation>>& cut) {
        QStringList texts;
        for (const TextObservation& each : TesseractTextRecogniser::joinBands(cut))
            texts.append(each.text + u':' + QString::number(each.block));
        return texts;
    };
    EXPECT_EQ(numbered(bands), QStringList({"L1:0", "L2:0", "R1:1", "R2:1", "L3:0", "R3:1", "Headline:2", "Next:3"}));
    // Cut below the columns, the headline across both starts a block of its own.
    EXPECT_EQ(numbered({bands.at(0), bands.at(1).mid(2)}),
              QStringList({"L1:0", "L2:0", "R1:1", "R2:1", "Headline:2", "Next:3"}));
}

TEST(TesseractTextRecogniser, CutsBandsOnlyBetweenLinesOfEnoughArea)
{
    const QSize size(1000, 1000);
    // Six lines 800 × 30 px, 70 px apart: 144,000 px of line area, two
    // bands cut through the middle of the gap after the third line.
    QList<QRect> lines;
    for (int line = 0; line < 6; ++line)
        lines.append(QRect(100, 20 + line * 100, 800, 30));
    const QList<QRect> two = TesseractTextRecogniser::readingBands(lines, size, 4);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two.at(0), QRect(0, 0, 1000, 285));
    EXPECT_EQ(two.at(1), QRect(0, 285, 1000, 715));

    struct Case {
        const char* what;
        QList<QRect> lines;
        int most;
        int bands;
        QSize size = QSize(1000, 1000);
    };
    const auto rows = [](int count, int spacing, int height) {
        QList<QRect> made;
        for (int line = 0; line < count; ++line)
            made.append(QRect(0, line * spacing, 1000, height));
        return made;
    };
    // Two columns whose lines overlap in height: no gap to cut through.
    QList<QRect> columns;
    for (int line = 0; line < 40; ++line)
        columns.append(QRect(line % 2 == 0 ? 0 : 500, line * 12, 480, 20));
    for (const Case& each : std::initializer_list<Case>{
             {"no lines", {}, 4, 1},
             {"too little text", {QRect(0, 0, 100, 20), QRect(0, 40, 100, 20)}, 4, 1},
             {"one engine asked for", rows(40, 25, 20), 1, 1},
             // Past two bands, a further engine only for much more text.
             {"800,000 px of lines, two bands", rows(40, 25, 20), 4, 2},
             {"1,000,000 px of lines, three bands", rows(50, 50, 20), 4, 3, QSize(1000, 2500)},
             {"3,200,000 px of lines, four at most", rows(80, 50, 40), 4, 4, QSize(1000, 4000)},
             {"lines without a gap", columns, 4, 1},
         }) {
        const QList<QRect> bands = TesseractTextRecogniser::readingBands(each.lines, each.size, each.most);
        ASSERT_EQ(bands.size(), each.bands) << each.what;
        // The bands tile the picture from the top, and no line is cut.
        int top = 0;
        for (const QRect& band : bands) {
            EXPECT_EQ(band.top(), top) << each.what;
            EXPECT_EQ(band.width(), each.size.width()) << each.what;
            top = band.bottom() + 1;
            for (const QRect& line : each.lines)
                EXPECT_TRUE(!band.intersects(line) || band.contains(QRect(0, line.top(), 1, line.height())))
                    << each.what;
        }
        EXPECT_EQ(top, each.size.height()) << each.what;
    }

    // A line whose rows hold no ink between the dots over its i's and its
    // letters reads as two runs; the cut that would share the area out
    // best goes between them, and is made beside neither.
    QList<QRect> dotted = rows(10, 30, 20);
    dotted.append(QRect(0, 300, 1000, 3));
    dotted.append(QRect(0, 305, 1000, 12));
    for (const QRect& line : rows(10, 30, 20))
        dotted.append(line.translated(0, 330));
    const QList<QRect> cut = TesseractTextRecogniser::readingBands(dotted, size, 4);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_TRUE(cut.first().contains(QRect(0, 300, 1000, 17))) << cut.first().bottom();

    // Two columns over the first 30 rows, a gutter between them in each:
    // the cut that would share the area out best goes through them, and
    // is made below them instead.
    QList<QRect> gutters;
    for (int line = 0; line < 30; ++line)
        gutters.append(QRect(480, line * 25, 40, 20));
    const QList<QRect> belowColumns = TesseractTextRecogniser::readingBands(rows(40, 25, 20), size, 4, gutters);
    ASSERT_EQ(belowColumns.size(), 2);
    EXPECT_GE(belowColumns.first().bottom(), 29 * 25 + 19);
}

namespace {

// A ledger; with `middle`, that text is its middle line and the others are
// numbered from 10 and none indented, so the lines above it carry as much
// ink as those below and a cut that shares the area out evenly falls on it.
QImage tesseractTestDocument(int pixelSize, int lines, const QString& middle = {})
{
    QImage page(1200, 40 + lines * pixelSize * 3 / 2, QImage::Format_RGB32);
    QLinearGradient sky(0, 0, page.width(), page.height());
    sky.setColorAt(0, QColor(240, 244, 250));
    sky.setColorAt(1, QColor(200, 210, 230));
    QPainter painter(&page);
    painter.fillRect(page.rect(), sky);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const bool even = !middle.isEmpty();
    for (int line = 0; line < lines; ++line)
        painter.drawText(QPoint(40 + (even ? 0 : (line % 3) * 30), 20 + pixelSize + line * pixelSize * 3 / 2),
                         even && line == lines / 2
                             ? middle
                             : QStringLiteral("Entry %1 of the ledger: %2 crates shipped to Harbour %3 on time")
                                   .arg(line + (even ? 10 : 1))
                                   .arg((line * 37) % 91 + 4)
                                   .arg(QChar(u'A' + line % 7)));
    return page;
}

} // namespace

// A page read in bands side by side gives the lines one engine reads, in
// the same order and at the same places, small text enlarged, large text
// brought down or neither, and a line with no ink in some of its rows
// (letters with the dots of i's above them) whole where the bands are cut;
// the band engines stay for the next reading and go once it has been quiet
// a while.
TEST(TesseractTextRecogniser, ReadsBandsSideBySideAsOneEngineReadsThePage)
{
    if (!Platform::Linux::TesseractFunctions::loaded())
        GTEST_SKIP() << "libtesseract is not installed (scripts/setup installs it)";
    TesseractTextRecogniser single(1);
    // As on an idle machine, whatever this one's load.
    const auto idle = [] { return 0.0; };
    TesseractTextRecogniser banded(4, idle, std::chrono::milliseconds(300));
    TesseractTextRecogniser keeping(4, idle, std::chrono::hours(1));
    const QString dotted = QStringLiteral("minimum remains: i am in universe acre summer visa iii");
    // Pages of no more lines than two bands need: the reading is the work.
    for (const auto& [pixelSize, lines, middle] :
         {std::tuple(16, 24, QString()), std::tuple(10, 24, QString()), std::tuple(26, 10, QString()),
          std::tuple(16, 25, dotted)}) {
        const QImage page = tesseractTestDocument(pixelSize, lines, middle);
        const Base::Result<QList<Platform::TextObservation>> whole = single.recognise(page, true);
        const Base::Result<QList<Platform::TextObservation>> parts = banded.recognise(page, true);
        ASSERT_TRUE(whole && parts);
        ASSERT_EQ(parts->size(), whole->size()) << pixelSize << " px";
        EXPECT_GE(whole->size(), lines - 1) << pixelSize << " px";
        for (qsizetype i = 0; i < whole->size(); ++i) {
            EXPECT_EQ(parts->at(i).text, whole->at(i).text) << pixelSize << " px, line " << i;
            const QRectF a = parts->at(i).box;
            const QRectF b = whole->at(i).box;
            EXPECT_NEAR(a.top(), b.top(), 2.0 / page.height()) << i;
            EXPECT_NEAR(a.left(), b.left(), 2.0 / page.width()) << i;
            EXPECT_NEAR(a.bottom(), b.bottom(), 2.0 / page.height()) << i;
            EXPECT_NEAR(a.right(), b.right(), 2.0 / page.width()) << i;
        }
        EXPECT_TRUE(eventually([&] { return banded.idleEngines() == 1; })) << pixelSize << " px";
    }
    ASSERT_TRUE(keeping.recognise(tesseractTestDocument(16, 24), true));
    EXPECT_GT(keeping.idleEngines(), 1);
}

// Lines set close, their capitals' accents reaching the line above: the
// engine takes them for diacritics apart from the letters, and says so.
// What it says is its own business, not the application's log.
TEST(TesseractTextRecogniser, KeepsTheEnginesChatterOffStandardError)
{
    if (!Platform::Linux::TesseractFunctions::loaded())
        GTEST_SKIP() << "libtesseract is not installed (scripts/setup installs it)";
    QImage page(900, 240, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(20);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (int line = 0; line < 8; ++line)
            painter.drawText(QPoint(10, 30 + line * 27),
                             QString::fromUtf8("gjpqy \u00C0\u00C9\u00CE\u00D5\u00DC gypq \u00C2\u00CA\u00CE\u00D4\u00DB "
                                               "jjgg \u00C5\u00C4\u00D6 ypgq \u00C9\u00C8\u00CA\u00CB"));
    }
    TesseractTextRecogniser recogniser(1);
    CapturedStandardError standardError;
    const Base::Result<QList<Platform::TextObservation>> read = recogniser.recognise(page, true);
    const QByteArray written = standardError.written();
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_FALSE(read->isEmpty());
    EXPECT_EQ(written, QByteArray()) << written.constData();
}
