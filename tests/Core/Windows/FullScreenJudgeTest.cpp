#include "Core/Windows/FullScreenJudge.h"

#include "Platform/Desktop/Fake/FakeWindowSystem.h"
#include "Platform/Desktop/Windows/StackedWindow.h"

#include <gtest/gtest.h>

using Core::FullScreenJudge;
using Info = FullScreenJudge::WindowInfo;

TEST(FullScreenJudge, TheFrontAppsFirstWindowOnTheScreenDecides)
{
    const QRectF screen(0, 0, 1920, 1080);
    const QRectF second(1920, 0, 1280, 1024);
    const struct {
        const char* what;
        QList<Info> windows;
        bool covers;
    } cases[] = {
        {"nothing listed", {}, false},
        {"another app's window", {{8, 0, screen}}, false},
        {"exactly the screen", {{7, 0, screen}}, true},
        {"one short on every side", {{7, 0, screen.adjusted(1, 1, -1, -1)}}, true},
        {"two short on one side", {{7, 0, screen.adjusted(0, 0, 0, -2)}}, false},
        {"a dock-like layer", {{7, 25, screen}}, false},
        {"a negative layer", {{7, -1, screen}}, false},
        {"kept above", {{7, 3, screen}}, true},
        {"on the other display only", {{7, 0, second}}, false},
        {"other display first, then this one", {{7, 0, second}, {7, 0, screen}}, true},
        {"a small window in front of its full one", {{7, 0, QRectF(100, 100, 400, 300)}, {7, 0, screen}}, false},
        {"others in front do not matter", {{8, 0, QRectF(100, 100, 400, 300)}, {7, 0, screen}}, true},
        {"touching the edge only", {{7, 0, QRectF(-1920, 0, 1920, 1080)}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FullScreenJudge::coversScreen(c.windows, 7, screen), c.covers) << c.what;
}

TEST(FullScreenJudge, LayersComeFromTheWindowsKind)
{
    using Kind = Platform::StackedWindow::Kind;
    Platform::Fake::FakeWindowSystem windows;
    const QRect frame(0, 0, 800, 600);
    windows.stacked = {{1, frame, Kind::normal, false}, {2, frame, Kind::dialog, true}, {3, frame, Kind::utility, false},
                       {4, frame, Kind::untyped, false}, {5, frame, Kind::dock, false}, {6, frame, Kind::desktop, false},
                       {7, frame, Kind::notification, true}};
    const QList<Info> expected{{1, 0, QRectF(frame)}, {2, 3, QRectF(frame)}, {3, 0, QRectF(frame)}, {4, 0, QRectF(frame)},
                               {5, 25, QRectF(frame)}, {6, 25, QRectF(frame)}, {7, 25, QRectF(frame)}};
    EXPECT_EQ(FullScreenJudge::onScreenWindows(windows), expected);
}
