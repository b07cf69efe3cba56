#include "Platform/Capture/TesseractFunctions.h"
#include "Platform/Capture/TesseractTextRecogniser.h"
#include "Platform/Hardware/Fake/FakeIdleCores.h"
#include "Support/CapturedStandardError.h"
#include "Support/Eventually.h"
#include "Support/TextPages.h"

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
    TesseractTextRecogniser recogniser({1, true});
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

// The cores idle beside the reader's own while the page was laid out,
// rounded, each give it one more band.
TEST(TesseractTextRecogniser, ReadsInOneBandMoreThanCoresSatIdle)
{
    struct Case {
        std::optional<double> idle;
        int most;
        int bands;
    };
    for (const Case& each : std::initializer_list<Case>{
             {std::nullopt, 4, 1},
             {0.0, 4, 1},
             {0.4, 4, 1},
             {0.6, 4, 2},
             {1.0, 4, 2},
             {2.2, 4, 3},
             {13.0, 4, 4},
             {-1.0, 4, 1},
             {3.0, 1, 1},
         })
        EXPECT_EQ(TesseractTextRecogniser::bandsForIdle(each.idle, each.most), each.bands)
            << (each.idle ? *each.idle : -99) << " idle, at most " << each.most;
}

// Through the platform's count of idle cores, taken as the page is laid out:
// a core idle beside the reader's own is a second band, none or an
// unreadable count one.
TEST(TesseractTextRecogniser, CountsTheIdleCoresWhileItLaysThePageOut)
{
    if (!Platform::Linux::TesseractFunctions::loaded())
        GTEST_SKIP() << "libtesseract is not installed (scripts/setup installs it)";
    const QImage page = Tests::numberedLinesPage();
    struct Case {
        double idle;
        bool readable;
        int bands;
    };
    for (const Case& each : std::initializer_list<Case>{{1.0, true, 2}, {0.2, true, 1}, {3.0, false, 1}}) {
        auto counting = std::make_unique<Platform::Fake::FakeIdleCores>();
        counting->idle = each.idle;
        counting->readable = each.readable;
        Platform::Fake::FakeIdleCores& idle = *counting;
        TesseractTextRecogniser recogniser({4, false}, std::move(counting));
        ASSERT_TRUE(recogniser.recognise(page, true));
        EXPECT_EQ(recogniser.lastBands(), each.bands) << each.idle << " idle";
        EXPECT_EQ(idle.marks, each.readable ? 2 : 0);
    }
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
    TesseractTextRecogniser single({1, true});
    TesseractTextRecogniser banded({4, true}, nullptr, std::chrono::milliseconds(300));
    TesseractTextRecogniser keeping({4, true}, nullptr, std::chrono::hours(1));
    const QString dotted = QStringLiteral("minimum remains: i am in universe acre summer visa iii");
    // Pages of no more lines than two bands need: the reading is the work.
    for (const auto& [pixelSize, lines, middle] :
         {std::tuple(16, 24, QString()), std::tuple(10, 24, QString()), std::tuple(26, 10, QString()),
          std::tuple(16, 25, dotted)}) {
        const QImage page = tesseractTestDocument(pixelSize, lines, middle);
        const Base::Result<QList<Platform::TextObservation>> whole = single.recognise(page, true);
        const Base::Result<QList<Platform::TextObservation>> parts = banded.recognise(page, true);
        ASSERT_TRUE(whole && parts);
        EXPECT_EQ(banded.lastBands(), 4) << pixelSize << " px";
        ASSERT_EQ(parts->size(), whole->size()) << pixelSize << " px";
        EXPECT_GE(whole->size(), lines - 1) << pixelSize << " px";
        for (qsizetype i = 0; i < whole->size(); ++i) {
            EXPECT_EQ(parts->at(i).text, whole->at(i).text) << pixelSize << " px, line " << i;
            EXPECT_EQ(parts->at(i).box, whole->at(i).box) << pixelSize << " px, line " << i;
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
    TesseractTextRecogniser recogniser({1, true});
    CapturedStandardError standardError;
    const Base::Result<QList<Platform::TextObservation>> read = recogniser.recognise(page, true);
    const QByteArray written = standardError.written();
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_FALSE(read->isEmpty());
    EXPECT_EQ(written, QByteArray()) << written.constData();
}
