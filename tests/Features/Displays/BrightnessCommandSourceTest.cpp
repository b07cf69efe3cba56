#include "Features/Displays/BrightnessCommandSource.h"

#include "Core/Settings/Defaults.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Displays/DisplayBrightnessService.h"
#include "Features/Displays/DisplaysSettings.h"
#include "Features/Displays/SoftwareDimming.h"
#include "Platform/Desktop/Fake/FakeSleepWatcher.h"
#include "Platform/Displays/Fake/FakeDisplaysBackends.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/EdidBytes.h"
#include "Support/Eventually.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Displays::BrightnessCommandSource;
using Features::Displays::DisplayBrightnessService;

namespace {

Platform::DisplayOutput brightnessRowOutput(uint32_t id, const char* connector, const QByteArray& edid)
{
    Platform::DisplayOutput output;
    output.id = id;
    output.connector = QString::fromUtf8(connector);
    output.key = QStringLiteral("key-") + output.connector;
    output.edidName = QStringLiteral("Screen ") + output.connector;
    output.edid = edid;
    return output;
}

} // namespace

TEST(BrightnessCommandSource, OnlyDisplaysWhoseBrightnessReallyChangesCount)
{
    QTemporaryDir folder;
    Platform::Fake::FakeDisplaysBackends platform;
    Platform::Fake::FakeSleepWatcher sleep;
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Displays::DisplaysSettings settings{defaults};
    Core::SystemStateRecord record{folder.filePath(QStringLiteral("state.json"))};
    Features::Displays::SoftwareDimming dimming{platform.outputs(), record};
    const QByteArray ddcEdid = edidBytes("DEL", 1, 11);
    const QByteArray plainEdid = edidBytes("GSM", 2, 22);
    // Only gamma for the one display: no row can run.
    platform.outputs().setOutputs({brightnessRowOutput(42, "HDMI-1", plainEdid)});
    DisplayBrightnessService service(platform, sleep, settings, dimming);
    BrightnessCommandSource source(service);
    const auto row = [&source](const char* query) { return source.answer(QString::fromLatin1(query))->first(); };

    EXPECT_EQ(row("brightness 40").requirement(), QStringLiteral("No display here has adjustable brightness"));
    EXPECT_EQ(row("brightness 40").subtitle(), std::nullopt);
    ASSERT_TRUE(eventually([&service] { return !service.isProbing(); }));

    // A DDC/CI display beside it: named alone, then counted with a second.
    platform.outputs().setOutputs(
        {brightnessRowOutput(41, "DP-1", ddcEdid), brightnessRowOutput(42, "HDMI-1", plainEdid)});
    platform.ddc().setDisplays({plainEdid, ddcEdid});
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
