#include "Features/NetworkInspector/InspectorPaletteSource.h"

#include <gtest/gtest.h>

using Features::NetworkInspector::InspectorPaletteSource;

TEST(InspectorPaletteSource, TheRowsFollowTheProxyAndFlipItAsItIsWhenRun)
{
    bool running = false;
    bool capturing = true;
    bool serverCapturing = true;
    const InspectorPaletteSource::Proxy proxy{
        .isRunning = [&running] { return running; },
        .isCapturing = [&capturing] { return capturing; },
        .address = [] { return QStringLiteral("127.0.0.1:8888"); },
        .start = [&running] { running = true; },
        .stop = [&running] { running = false; },
        .setCapturing = [&capturing, &serverCapturing, &running](bool on) {
            capturing = on;
            if (running)
                serverCapturing = on;
        },
    };
    QList<Shell::Action> rows = InspectorPaletteSource::rows(proxy);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].title(), QStringLiteral("Start the network proxy"));
    EXPECT_EQ(rows[0].subtitle(), QStringLiteral("Listens on 127.0.0.1 only"));
    EXPECT_EQ(rows[1].title(), QStringLiteral("Pause traffic capture"));
    EXPECT_EQ(rows[1].requirement(), QStringLiteral("The proxy is not running"));

    const Shell::Action staleToggle = rows[0];
    staleToggle.run()();
    rows = InspectorPaletteSource::rows(proxy);
    EXPECT_EQ(rows[0].title(), QStringLiteral("Stop the network proxy"));
    EXPECT_EQ(rows[0].subtitle(), QStringLiteral("127.0.0.1:8888"));
    EXPECT_EQ(rows[1].requirement(), std::nullopt);

    rows[1].run()();
    rows = InspectorPaletteSource::rows(proxy);
    EXPECT_EQ(rows[1].title(), QStringLiteral("Resume traffic capture"));
    EXPECT_EQ(rows[1].symbol(), QStringLiteral("play.circle"));
    EXPECT_FALSE(serverCapturing);
    EXPECT_TRUE(running) << "pausing leaves the proxy running";

    // The toggle built when the proxy was stopped now stops it.
    staleToggle.run()();
    EXPECT_FALSE(running);
}
