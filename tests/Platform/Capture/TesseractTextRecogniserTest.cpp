#include "Platform/Capture/TesseractFunctions.h"
#include "Platform/Capture/TesseractTextRecogniser.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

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
    }
    EXPECT_EQ(tesseractTestThreads(), threadsBefore);
}
