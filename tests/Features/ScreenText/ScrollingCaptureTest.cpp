#include "Features/ScreenText/ScrollingCapture.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace Features::ScreenText;

namespace {

// A page that scrolls by 100 rows between grabs; what the hooks saw.
struct ScrollingCaptureTestRig {
    QImage page{400, 2000, QImage::Format_RGBA8888_Premultiplied};
    std::mutex mutex;
    int grabs = 0;
    int scrolledBy = 100;
    bool failGrab = false;
    std::optional<QRect> picked = QRect(100, 100, 400, 300);
    QList<quint64> activated;
    QStringList written;
    QStringList routed;
    QList<QImage> images;
    int shown = 0;
    int hidden = 0;
    qreal scale = 2;

    ScrollingCaptureTestRig()
    {
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                page.setPixelColor(x, y, QColor(y % 256, (y / 256) * 20 + x % 7, (x * y) % 251));
    }

    ScrollingCapture::Hooks hooks()
    {
        ScrollingCapture::Hooks hooks;
        hooks.ensurePermission = [] { return true; };
        hooks.activeWindow = [] { return std::optional<quint64>(0x4200007); };
        hooks.activate = [this](quint64 window) { activated.append(window); };
        hooks.pickArea = [this]() -> Base::Result<std::optional<QRect>> { return picked; };
        hooks.scaleOf = [this](const QRect&) { return scale; };
        hooks.grab = [this](const QRect& area) -> Base::Result<QImage> {
            std::lock_guard lock(mutex);
            if (failGrab)
                return Base::failure(QStringLiteral("This session does not let Tessary capture the screen; log in to an X11 session."));
            const int top = std::min(grabs * scrolledBy, page.height() - area.height());
            ++grabs;
            return page.copy(0, top, area.width(), area.height());
        };
        hooks.showWindows = [this](const QRect&) { ++shown; };
        hooks.hideWindows = [this] { ++hidden; };
        hooks.write = [this](const QImage& image) -> std::optional<QString> {
            images.append(image);
            written.append(QStringLiteral("scrolling-%1.png").arg(written.size()));
            return written.back();
        };
        hooks.route = [this](const QString& path) { routed.append(path); };
        return hooks;
    }
};

bool scrollingCaptureTestSettled(ScrollingCapture& capture)
{
    return QTest::qWaitFor([&] { return !capture.isInFlight() && !capture.isSelecting(); }, 5000);
}

} // namespace

TEST(ScrollingCapture, StitchesFramesTakenOnCaptureAndDeliversTheResultOnDone)
{
    ScrollingCaptureTestRig rig;
    ScrollingCapture capture(rig.hooks());
    capture.setAutomatic(false);
    capture.begin();
    capture.begin(); // while selecting: nothing more
    ASSERT_TRUE(scrollingCaptureTestSettled(capture));
    EXPECT_EQ(rig.activated, QList<quint64>{0x4200007});
    ASSERT_TRUE(capture.isActive());
    EXPECT_EQ(rig.shown, 1);
    EXPECT_EQ(capture.status(), ScrollingCapture::overlapHint);
    EXPECT_EQ(capture.frames(), 1);
    EXPECT_EQ(capture.summary(), "1 frame, 150 pt tall");
    capture.begin(); // while running: nothing
    for (int frame = 0; frame < 4; ++frame) {
        capture.captureFrame();
        capture.captureFrame(); // one in flight at a time
        ASSERT_TRUE(scrollingCaptureTestSettled(capture));
    }
    EXPECT_EQ(rig.grabs, 5);
    EXPECT_EQ(capture.frames(), 5);
    EXPECT_EQ(capture.heightInPoints(), (300 + 4 * 100) / 2);
    capture.finish();
    EXPECT_FALSE(capture.isActive());
    EXPECT_EQ(rig.hidden, 1);
    ASSERT_EQ(rig.routed, rig.written);
    ASSERT_EQ(rig.images.size(), 1);
    EXPECT_EQ(rig.images.front(), rig.page.copy(0, 0, 400, 700));
}

TEST(ScrollingCapture, StatusFollowsEachFrameAndStaleFramesAreDropped)
{
    EXPECT_EQ(ScrollingCapture::statusFor(ScrollStitcher::Result::started), ScrollingCapture::overlapHint);
    EXPECT_EQ(ScrollingCapture::statusFor(ScrollStitcher::Result::added), ScrollingCapture::overlapHint);
    EXPECT_EQ(ScrollingCapture::statusFor(ScrollStitcher::Result::unchanged), std::nullopt);
    EXPECT_EQ(ScrollingCapture::statusFor(ScrollStitcher::Result::lost), ScrollingCapture::lostSentence);
    EXPECT_EQ(ScrollingCapture::statusFor(ScrollStitcher::Result::wrongSize), ScrollingCapture::wrongSizeSentence);
    EXPECT_EQ(ScrollingCapture::statusFor(ScrollStitcher::Result::full), ScrollingCapture::fullSentence);

    ScrollingCaptureTestRig rig;
    rig.scrolledBy = 290; // past the largest shift a 300-row frame allows
    ScrollingCapture capture(rig.hooks());
    capture.setAutomatic(false);
    capture.start(QRect(0, 0, 400, 300));
    ASSERT_TRUE(scrollingCaptureTestSettled(capture));
    capture.captureFrame();
    ASSERT_TRUE(scrollingCaptureTestSettled(capture));
    EXPECT_EQ(capture.status(), ScrollingCapture::lostSentence);
    EXPECT_EQ(capture.frames(), 1);
    {
        std::lock_guard lock(rig.mutex);
        rig.failGrab = true;
    }
    capture.captureFrame();
    ASSERT_TRUE(scrollingCaptureTestSettled(capture));
    EXPECT_EQ(capture.status(), QStringLiteral("This session does not let Tessary capture the screen; log in to an X11 session."));

    // A frame of an ended capture changes nothing.
    const quint64 stale = 0;
    capture.received(QImage(400, 300, QImage::Format_RGBA8888_Premultiplied), stale);
    EXPECT_EQ(capture.frames(), 1);
    capture.end();
    capture.finish();
    EXPECT_TRUE(rig.written.isEmpty());
    EXPECT_TRUE(rig.routed.isEmpty());
}

TEST(ScrollingCapture, SmallAreasAndCancelledPicksStartNothing)
{
    for (const std::optional<QRect>& picked : {std::optional<QRect>(QRect(0, 0, 78, 600)), std::optional<QRect>()}) {
        ScrollingCaptureTestRig rig;
        rig.picked = picked; // 39 points wide at scale 2
        ScrollingCapture capture(rig.hooks());
        capture.begin();
        ASSERT_TRUE(scrollingCaptureTestSettled(capture));
        EXPECT_FALSE(capture.isActive());
        EXPECT_EQ(rig.shown, 0);
        EXPECT_EQ(rig.activated, QList<quint64>{0x4200007});
    }
    EXPECT_TRUE(ScrollingCapture::isLargeEnough(QRect(0, 0, 80, 80), 2));
    EXPECT_FALSE(ScrollingCapture::isLargeEnough(QRect(0, 0, 39, 300), 1));
}

TEST(ScrollingCapture, AutomaticFramesComeEveryHalfSecond)
{
    ScrollingCaptureTestRig rig;
    ScrollingCapture capture(rig.hooks());
    capture.start(QRect(0, 0, 400, 300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return capture.frames() >= 2; }, 3000));
    capture.setAutomatic(false);
    ASSERT_TRUE(scrollingCaptureTestSettled(capture));
    const int grabs = rig.grabs;
    QTest::qWait(ScrollingCapture::frameMilliseconds + 150);
    EXPECT_EQ(rig.grabs, grabs);
    capture.end();
}

TEST(ScrollingCapture, TheBarSitsBelowTheAreaOrAboveItAndNeverOverTheArea)
{
    const QRect available(0, 30, 1440, 870);
    const QSize bar(540, 60);
    struct Case {
        QRect area;
        QRect expected;
    };
    const Case cases[] = {
        {{400, 100, 600, 400}, {430, 512, 540, 60}},   // below
        {{400, 500, 600, 390}, {430, 428, 540, 60}},   // near the bottom: above
        {{400, 40, 600, 840}, {430, 30, 540, 60}},     // no room either way: under the top
        {{0, 100, 200, 300}, {8, 412, 540, 60}},       // near the left side
        {{1300, 100, 140, 300}, {892, 412, 540, 60}},  // near the right side
    };
    for (const Case& test : cases) {
        const QRect frame = ScrollingCapture::barFrame(test.area, bar, available);
        EXPECT_EQ(frame, test.expected) << test.area.x() << "," << test.area.y();
        if (test.area.height() < 800) {
            EXPECT_FALSE(frame.intersects(test.area)) << test.area.x();
        }
    }
    const QRect area(100, 100, 300, 200);
    EXPECT_EQ(ScrollingCapture::outlineFrame(area), QRect(97, 97, 306, 206));
}
