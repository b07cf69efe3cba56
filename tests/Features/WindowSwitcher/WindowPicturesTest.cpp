#include "Features/WindowSwitcher/SwitcherLayout.h"
#include "Features/WindowSwitcher/WindowMatching.h"
#include "Features/WindowSwitcher/WindowPictureSize.h"
#include "Features/WindowSwitcher/WindowThumbnailCache.h"

#include <gtest/gtest.h>

using namespace Features::WindowSwitcher;

TEST(WindowPictureSize, FourHundredOnTheLongerSideAtMostTwice)
{
    EXPECT_EQ(WindowPictureSize::of({100, 50}), QSize(200, 100));
    EXPECT_EQ(WindowPictureSize::of({1600, 900}), QSize(400, 225));
    EXPECT_EQ(WindowPictureSize::of({1, 300}), std::nullopt);
    EXPECT_EQ(WindowPictureSize::of({3000, 2}), QSize(400, 1));
}

TEST(WindowMatching, NearestFrameOfTheSameProcessWithinNinetySix)
{
    const SwitcherWindow listed{7, 0, QStringLiteral("Doc"), false, QRectF(100, 100, 800, 600)};
    using Candidate = WindowMatching::Candidate;
    EXPECT_EQ(WindowMatching::match(listed, {Candidate{1, 7, QRectF(150, 150, 800, 600), {}}}, {}), std::nullopt);
    EXPECT_EQ(WindowMatching::match(listed, {Candidate{1, 7, QRectF(140, 150, 800, 600), {}}}, {}), 1u);
    EXPECT_EQ(WindowMatching::match(listed, {Candidate{1, 8, QRectF(100, 100, 800, 600), {}}}, {}), std::nullopt);
    // Equal distance: the equal title wins by its point.
    const QList<Candidate> twins{{1, 7, QRectF(110, 100, 800, 600), QStringLiteral("Other")},
                                 {2, 7, QRectF(90, 100, 800, 600), QStringLiteral("Doc")}};
    EXPECT_EQ(WindowMatching::match(listed, twins, {}), 2u);
    // Two untitled windows with one frame share nothing.
    const SwitcherWindow untitled{7, 0, {}, false, QRectF(0, 0, 50, 50)};
    const QList<Candidate> same{{5, 7, QRectF(0, 0, 50, 50), {}}, {6, 7, QRectF(0, 0, 50, 50), {}}};
    const std::optional<quint64> first = WindowMatching::match(untitled, same, {});
    EXPECT_EQ(first, 5u);
    EXPECT_EQ(WindowMatching::match(untitled, same, {*first}), 6u);
}

TEST(WindowThumbnailCache, FreshKeptAndPrunedAtExactlyKeptFor)
{
    WindowThumbnailCache<int> cache(3, 60);
    cache.store(1, 10, 100);
    EXPECT_TRUE(cache.isFresh(1, 102.9));
    EXPECT_FALSE(cache.isFresh(1, 103));
    ASSERT_NE(cache.kept(1, 159.9), nullptr);
    EXPECT_EQ(cache.kept(1, 159.9)->image, 10);
    cache.prune(159.9);
    EXPECT_EQ(cache.size(), 1);
    cache.prune(160);
    EXPECT_EQ(cache.size(), 0);
}

TEST(SwitcherLayout, ColumnsWidthsAndGridHeights)
{
    struct Case {
        int items;
        bool previews;
        double maxWidth;
        int columns;
        double width;
        double gridHeight;
        bool scrolls;
    };
    const QList<Case> cases{
        {1, true, 1000, 1, 240, 168, false},
        {1, false, 1000, 1, 148, 116, false},
        {20, true, 1000, 4, 888, 520, true},
        {12, true, 1000, 4, 888, 520, false},
        {3, true, 100, 1, 240, 520, false},
        {0, false, 1000, 1, 148, 116, false},
    };
    for (const Case& each : cases) {
        const SwitcherLayout layout = SwitcherLayout::of(each.items, each.previews, each.maxWidth, 8, 16);
        EXPECT_EQ(layout.columns, each.columns) << each.items;
        EXPECT_DOUBLE_EQ(layout.width, each.width) << each.items;
        EXPECT_DOUBLE_EQ(layout.gridHeight, each.gridHeight) << each.items;
        EXPECT_EQ(layout.scrolls, each.scrolls) << each.items;
    }
}
