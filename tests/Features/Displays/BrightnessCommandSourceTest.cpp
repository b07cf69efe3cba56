#include "Features/Displays/BrightnessCommandSource.h"

#include "Features/Displays/DisplayBrightnessService.h"
#include "Support/DisplaysGround.h"
#include "Support/Eventually.h"


#include <gtest/gtest.h>

using Features::Displays::BrightnessCommandSource;
using Features::Displays::DisplayBrightnessService;

TEST(BrightnessCommandSource, OnlyDisplaysWhoseBrightnessReallyChangesCount)
{
    DisplaysGround ground;
    auto& platform = ground.platform;
    // Only gamma for the one display: no row can run.
    platform.outputs().setOutputs({fakeDisplayOutput(42, "HDMI-1", ground.plainEdid)});
    DisplayBrightnessService service(ground.tick, platform, ground.sleep, ground.settings, ground.dimming);
    BrightnessCommandSource source(service);
    const auto row = [&source](const char* query) { return source.answer(QString::fromLatin1(query))->first(); };

    EXPECT_EQ(row("brightness 40").requirement(), QStringLiteral("No display here has adjustable brightness"));
    EXPECT_EQ(row("brightness 40").subtitle(), std::nullopt);
    ASSERT_TRUE(eventually([&service] { return !service.isProbing(); }));

    // A DDC/CI display beside it: named alone, then counted with a second.
    platform.outputs().setOutputs(
        {fakeDisplayOutput(41, "DP-1", ground.ddcEdid), fakeDisplayOutput(42, "HDMI-1", ground.plainEdid)});
    platform.ddc().setDisplays({ground.plainEdid, ground.ddcEdid});
    platform.ddc().setLevel(1, 0x10, {0x10, 0, 100, 30});
    service.refresh();
    ASSERT_TRUE(eventually([&service] { return !service.isProbing(); }));
    const Shell::Action forty = row("brightness 40");
    EXPECT_EQ(forty.title(), QStringLiteral("Set the brightness to 40%"));
    EXPECT_EQ(forty.subtitle(), QStringLiteral("Screen DP-1"));
    EXPECT_EQ(forty.requirement(), std::nullopt);
    forty.run()();
    EXPECT_TRUE(eventually([&platform] { return !platform.ddc().writes().isEmpty(); }));
    EXPECT_EQ(platform.outputs().setGammaCalls(), 0) << "the gamma-only display is left alone";
    EXPECT_FALSE(source.answer(QStringLiteral("volume 40")));
}
