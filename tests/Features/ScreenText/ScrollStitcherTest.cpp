#include "Features/ScreenText/ScrollStitcher.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Features::ScreenText;

namespace {

using StitchResult = ScrollStitcher::Result;

// Every row its own colours, so rows never repeat by chance.
QImage scrollStitcherTestContent(int width, int height)
{
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<uchar*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[4 * x] = uchar(y & 0xff);
            line[4 * x + 1] = uchar((y >> 8) & 0xff);
            line[4 * x + 2] = uchar(x * 7);
            line[4 * x + 3] = 255;
        }
    }
    return image;
}

std::vector<ScrollStitcher::Row> scrollStitcherTestRows(int count, int salt = 0)
{
    std::vector<ScrollStitcher::Row> rows;
    for (int index = 0; index < count; ++index)
        rows.push_back({quint64(index * 2654435761u + salt * 97 + 1), false});
    return rows;
}

// The next frame's rows: the previous ones moved up by `shift`, new rows below.
std::vector<ScrollStitcher::Row> scrollStitcherTestMoved(const std::vector<ScrollStitcher::Row>& previous, int shift)
{
    std::vector<ScrollStitcher::Row> next(previous.begin() + shift, previous.end());
    const std::vector<ScrollStitcher::Row> fresh = scrollStitcherTestRows(shift, 1000);
    next.insert(next.end(), fresh.begin(), fresh.end());
    return next;
}

} // namespace

TEST(ScrollStitcher, TheWindowSetsTheShiftsThatAreTried)
{
    struct Case {
        int window;
        int largest; // none tried past it
    };
    for (const Case& test : {Case{36, 27}, Case{32, 24}, Case{800, 600}}) {
        const std::vector<ScrollStitcher::Row> previous = scrollStitcherTestRows(test.window);
        EXPECT_EQ(ScrollStitcher::offset(previous, scrollStitcherTestMoved(previous, test.largest), 0, 0), test.largest)
            << test.window;
        EXPECT_EQ(ScrollStitcher::offset(previous, scrollStitcherTestMoved(previous, test.largest + 1), 0, 0), std::nullopt)
            << test.window;
    }
    const std::vector<ScrollStitcher::Row> seven = scrollStitcherTestRows(7);
    EXPECT_EQ(ScrollStitcher::offset(seven, scrollStitcherTestMoved(seven, 1), 0, 0), std::nullopt);
    // Bands count against the window: 40 rows less 2 and 2 is 36.
    const std::vector<ScrollStitcher::Row> banded = scrollStitcherTestRows(40);
    std::vector<ScrollStitcher::Row> next = scrollStitcherTestMoved(banded, 27);
    EXPECT_EQ(ScrollStitcher::offset(banded, next, 2, 2), 27);
}

TEST(ScrollStitcher, TiesKeepTheSmallerShiftAndTheScoreMustReachNineTenths)
{
    // Content repeating every 5 rows matches equally at 5, 10, 15...
    std::vector<ScrollStitcher::Row> periodic;
    for (int index = 0; index < 40; ++index)
        periodic.push_back({quint64(index % 5 + 1), false});
    EXPECT_EQ(ScrollStitcher::offset(periodic, periodic, 0, 0), 5);

    // Shift 10 over 40 rows compares 30 pairs: 27 matching is exactly 0.9.
    const std::vector<ScrollStitcher::Row> previous = scrollStitcherTestRows(40);
    for (const auto& [misses, expected] : {std::pair{3, std::optional<qint64>(10)}, std::pair{4, std::optional<qint64>()}}) {
        std::vector<ScrollStitcher::Row> next = scrollStitcherTestMoved(previous, 10);
        for (int miss = 0; miss < misses; ++miss)
            next[size_t(miss * 7)].hash ^= 0xdead;
        EXPECT_EQ(ScrollStitcher::offset(previous, next, 0, 0), expected) << misses;
    }

    // One flat colour: equal blank rows count for nothing.
    const std::vector<ScrollStitcher::Row> flat(40, ScrollStitcher::Row{42, true});
    std::vector<ScrollStitcher::Row> flatNext = flat;
    flatNext.back().hash = 7;
    EXPECT_EQ(ScrollStitcher::offset(flat, flatNext, 0, 0), std::nullopt);
}

TEST(ScrollStitcher, FramesThatCannotJoinLeaveTheStitchAsItWas)
{
    const QImage content = scrollStitcherTestContent(64, 400);
    ScrollStitcher stitcher;
    EXPECT_EQ(stitcher.image(), std::nullopt);
    EXPECT_EQ(stitcher.add(QImage()).result, StitchResult::wrongSize);
    const QImage first = content.copy(0, 0, 64, 100);
    EXPECT_EQ(stitcher.add(first).result, StitchResult::started);
    EXPECT_EQ(*stitcher.image(), first);
    EXPECT_EQ(stitcher.add(first).result, StitchResult::unchanged);
    EXPECT_EQ(stitcher.frameCount(), 1);
    EXPECT_EQ(stitcher.add(content.copy(0, 0, 64, 90)).result, StitchResult::wrongSize);
    // Scrolled back up: nothing lines up.
    EXPECT_EQ(stitcher.add(content.copy(0, 50, 64, 100)), (ScrollStitcher::Outcome{StitchResult::added, 50}));
    EXPECT_EQ(stitcher.add(content.copy(0, 20, 64, 100)).result, StitchResult::lost);
    EXPECT_EQ(stitcher.add(content.copy(0, 120, 64, 100)), (ScrollStitcher::Outcome{StitchResult::added, 70}));
    EXPECT_EQ(stitcher.height(), 220);
    EXPECT_EQ(*stitcher.image(), content.copy(0, 0, 64, 220));
}

TEST(ScrollStitcher, AHeaderAndAStatusBarStandOnceAtTheirEnds)
{
    const QImage content = scrollStitcherTestContent(48, 400);
    QImage header(48, 10, QImage::Format_RGBA8888_Premultiplied);
    header.fill(QColor(20, 40, 200));
    for (int x = 0; x < 48; x += 3)
        header.setPixelColor(x, 4, Qt::white);
    QImage status(48, 10, QImage::Format_RGBA8888_Premultiplied);
    status.fill(QColor(200, 200, 200));
    for (int x = 0; x < 48; x += 5)
        status.setPixelColor(x, 5, Qt::black);
    const auto frame = [&](int scrolled) {
        QImage image(48, 120, QImage::Format_RGBA8888_Premultiplied);
        for (int y = 0; y < 120; ++y) {
            const QImage& source = y < 10 ? header : y >= 110 ? status : content;
            const int row = y < 10 ? y : y >= 110 ? y - 110 : scrolled + y - 10;
            std::memcpy(image.scanLine(y), source.constScanLine(row), 48 * 4);
        }
        return image;
    };
    ScrollStitcher stitcher;
    stitcher.add(frame(0));
    EXPECT_EQ(stitcher.add(frame(30)).shift, 30);
    EXPECT_EQ(stitcher.footer(), 10);
    EXPECT_EQ(stitcher.add(frame(60)).shift, 30);
    const QImage result = *stitcher.image();
    ASSERT_EQ(result.height(), 180);
    EXPECT_EQ(result.height(), stitcher.height());
    EXPECT_EQ(result.copy(0, 0, 48, 10), header);
    EXPECT_EQ(result.copy(0, 10, 48, 160), content.copy(0, 0, 48, 160));
    EXPECT_EQ(result.copy(0, 170, 48, 10), status);
}

TEST(ScrollStitcher, TheResultStopsAt32000Rows)
{
    const QImage content = scrollStitcherTestContent(2, 32200);
    const int frameHeight = 100;
    ScrollStitcher stitcher;
    int scrolled = 0;
    stitcher.add(content.copy(0, 0, 2, frameHeight));
    while (stitcher.height() + 70 <= 31990) {
        scrolled += 70;
        ASSERT_EQ(stitcher.add(content.copy(0, scrolled, 2, frameHeight)).result, StitchResult::added);
    }
    const int rest = 31990 - int(stitcher.height());
    scrolled += rest;
    ASSERT_EQ(stitcher.add(content.copy(0, scrolled, 2, frameHeight)).result, StitchResult::added);
    ASSERT_EQ(stitcher.height(), 31990);
    EXPECT_EQ(stitcher.add(content.copy(0, scrolled + 11, 2, frameHeight)).result, StitchResult::full);
    EXPECT_EQ(stitcher.add(content.copy(0, scrolled + 10, 2, frameHeight)), (ScrollStitcher::Outcome{StitchResult::added, 10}));
    EXPECT_EQ(stitcher.height(), ScrollStitcher::heightLimit);
    EXPECT_EQ(stitcher.add(content.copy(0, scrolled + 11, 2, frameHeight)).result, StitchResult::full);
    EXPECT_EQ(*stitcher.image(), content.copy(0, 0, 2, 32000));
}
