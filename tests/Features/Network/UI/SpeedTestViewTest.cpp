#include "Features/Network/SpeedTest.h"
#include "Features/Network/SpeedTestServer.h"
#include "Features/Network/UI/SpeedTestView.h"
#include "Support/Eventually.h"
#include "Support/ShownPicture.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Features::Network;

namespace {

bool speedTestViewShows(const QWidget& view, const QString& text)
{
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&view) && label->text() == text)
            return true;
    }
    return false;
}

} // namespace

TEST(SpeedTestView, FollowsTheEngineAndRendersOffscreenForScreenshots)
{
    SpeedTestServer server;
    SpeedTest engine([&] { return server.url(); }, SpeedTest::Parameters{6, 2, 0.05, 2.0, 2000});
    SpeedTestView view(engine);
    view.resize(460, 500);
    view.show();
    QPushButton* button = view.findChild<QPushButton*>();
    ASSERT_TRUE(button);

    EXPECT_TRUE(speedTestViewShows(view, "Ready"));
    EXPECT_TRUE(speedTestViewShows(view, "No result yet"));
    // A server other than Cloudflare's is named as what it is.
    EXPECT_TRUE(speedTestViewShows(view, "Measured against 127.0.0.1"));
    EXPECT_TRUE(speedTestViewShows(view, "A test sends traffic to 127.0.0.1. Tessary sends nothing else unless you ask."));
    EXPECT_EQ(button->text(), "Start Test");
    EXPECT_TRUE(button->isDefault());
    shownPicture(view, QSize(), "speed-test-idle.png");

    button->click();
    ASSERT_TRUE(eventually([&] { return engine.phase() == SpeedTest::Phase::download && engine.liveBytesPerSecond() > 0; }, 5000));
    EXPECT_TRUE(speedTestViewShows(view, "Testing download"));
    EXPECT_TRUE(speedTestViewShows(view, "current, not the result"));
    EXPECT_EQ(button->text(), "Stop");
    EXPECT_FALSE(button->isDefault());
    shownPicture(view, QSize(), "speed-test-running.png");

    button->click();
    EXPECT_EQ(engine.phase(), SpeedTest::Phase::idle);
    EXPECT_FALSE(speedTestViewShows(view, "current, not the result"));
}

TEST(SpeedTestView, ShowsTheFourFiguresOfAFinishedRun)
{
    SpeedTestServer server;
    SpeedTest engine([&] { return server.url(); }, SpeedTest::Parameters{6, 2, 0.05, 0.3, 2000});
    SpeedTestView view(engine);
    view.resize(460, 500);
    view.show();
    engine.start();
    ASSERT_TRUE(eventually([&] { return engine.phase() == SpeedTest::Phase::finished; }, 8000));
    EXPECT_TRUE(speedTestViewShows(view, "Done"));
    EXPECT_TRUE(speedTestViewShows(view, "Download"));
    EXPECT_TRUE(speedTestViewShows(view, "Jitter"));
    EXPECT_TRUE(speedTestViewShows(view, "Measured against 127.0.0.1 FRA"));
    EXPECT_FALSE(speedTestViewShows(view, "No result yet"));
    EXPECT_EQ(view.findChild<QPushButton*>()->text(), "Start Test");
    shownPicture(view, QSize(), "speed-test-result.png");
}
