#include "Features/Displays/DisplayBrightnessService.h"
#include "Support/DisplaysGround.h"
#include "Support/Eventually.h"


#include <gtest/gtest.h>

using DisplayRecord = Features::Displays::Display;
using Features::Displays::DisplayBrightnessService;
using Platform::DisplayOutput;
using Platform::GammaRamps;

namespace {

struct BrightnessRig : DisplaysGround {
    std::unique_ptr<DisplayBrightnessService> service;

    // A DDC/CI display (41) and one that does not answer (42).
    BrightnessRig()
    {
        platform.outputs().setOutputs(
            {fakeDisplayOutput(41, "DP-1", ddcEdid), fakeDisplayOutput(42, "HDMI-1", plainEdid)});
        platform.ddc().setDisplays({plainEdid, ddcEdid});
        platform.ddc().setLevel(1, 0x10, {0x10, 0, 75, 30});
        platform.ddc().setWriteTime(std::chrono::milliseconds(50));
        makeService();
    }
    void makeService()
    {
        service = std::make_unique<DisplayBrightnessService>(tick, platform, sleep, settings, dimming);
    }
    const DisplayRecord* display(uint32_t id) const
    {
        for (const DisplayRecord& known : service->displays())
            if (known.id == id)
                return &known;
        return nullptr;
    }
    bool probed() { return eventually([&] { return !service->isProbing(); }); }
    // The writes once `count` have gone out and a little longer, so that a
    // write too many would show.
    QList<Platform::Fake::FakeDdcDisplays::Write> writesOnceSettled(qsizetype count)
    {
        eventually([&] { return platform.ddc().writes().size() >= count; });
        QThread::msleep(150);
        QCoreApplication::processEvents();
        return platform.ddc().writes();
    }
};

} // namespace

TEST(DisplayBrightnessService, ExternalDisplaysAreSoftwareAndUntouchedUntilTheProbeAnswers)
{
    BrightnessRig rig;
    rig.settings.setSoftwareBrightness(QStringLiteral("key-HDMI-1"), 0.4);
    rig.service->start(std::chrono::seconds(5));
    rig.service->reapplySoftwareDimming();
    ASSERT_EQ(rig.service->displays().size(), 2);
    EXPECT_EQ(rig.display(41)->control, DisplayRecord::Control::software);
    EXPECT_EQ(rig.platform.outputs().setGammaCalls(), 0);

    ASSERT_TRUE(rig.probed());
    // Paired by EDID, not by place on the bus.
    EXPECT_EQ(rig.display(41)->control, DisplayRecord::Control::ddc);
    EXPECT_EQ(rig.display(41)->brightness, 30.0 / 75);
    EXPECT_EQ(rig.display(42)->control, DisplayRecord::Control::software);
    // The one that did not answer is dimmed to its saved level now.
    EXPECT_EQ(rig.platform.outputs().gamma(42), GammaRamps::linear(256, 0.3 + 0.7 * 0.4));
    EXPECT_EQ(rig.display(41)->name, QStringLiteral("Screen DP-1"));
    rig.service->stop();
}

TEST(DisplayBrightnessService, ExternalDisplaysWithoutAnEdidLeaveTheBusAlone)
{
    BrightnessRig rig;
    rig.platform.outputs().setOutputs({fakeDisplayOutput(43, "VIRTUAL-1", QByteArray())});
    rig.makeService();
    rig.service->start(std::chrono::seconds(5));
    ASSERT_TRUE(rig.probed());
    EXPECT_EQ(rig.display(43)->control, DisplayRecord::Control::software);
    EXPECT_EQ(rig.platform.ddc().scans(), 0);

    // One with an EDID beside it is looked for again.
    rig.platform.outputs().setOutputs({fakeDisplayOutput(43, "VIRTUAL-1", QByteArray()), fakeDisplayOutput(41, "DP-1", rig.ddcEdid)});
    rig.service->refresh();
    ASSERT_TRUE(rig.probed());
    EXPECT_EQ(rig.platform.ddc().scans(), 1);
    EXPECT_EQ(rig.display(41)->control, DisplayRecord::Control::ddc);
    rig.service->stop();
}

TEST(DisplayBrightnessService, CoalescesWritesSoOnlyTheNewestGoesOutAfterEachWrite)
{
    BrightnessRig rig;
    rig.service->refresh();
    ASSERT_TRUE(rig.probed());
    for (double level : {0.2, 0.4, 0.6, 0.8})
        rig.service->setBrightness(level, 41);
    EXPECT_EQ(rig.display(41)->brightness, 0.8);
    const auto writes = rig.writesOnceSettled(2);
    ASSERT_EQ(writes.size(), 2);
    EXPECT_EQ(writes[0].value, 15);
    EXPECT_EQ(writes[1].value, 60);
    EXPECT_EQ(writes[1].display, 1);
    // After the last write the display's own level is read back.
    ASSERT_TRUE(eventually([&] { return rig.display(41)->brightness == 60.0 / 75; }));
}

TEST(DisplayBrightnessService, SoftwareDimmingKeepsTheRampsItFoundAndActsOnThePublishedControl)
{
    BrightnessRig rig;
    GammaRamps own = GammaRamps::linear(256, 0.9);
    own.red[10] = 1234;
    rig.platform.outputs().setGamma(41, own);
    rig.platform.ddc().setDisplays({});
    rig.service->refresh();
    ASSERT_TRUE(rig.probed());
    rig.service->setBrightness(0.0, 41);
    EXPECT_EQ(rig.platform.outputs().gamma(41), GammaRamps::linear(256, 0.3));
    rig.service->setBrightness(0.5, 41);
    rig.service->restoreSoftwareDimming();
    EXPECT_EQ(rig.platform.outputs().gamma(41), own);

    // Now it answers over DDC/CI: once probed, its ramps are put back and a
    // level goes over the bus, not into the ramps.
    rig.service->setBrightness(0.5, 41);
    rig.platform.ddc().setDisplays({rig.ddcEdid});
    rig.platform.ddc().setLevel(0, 0x10, {0x10, 0, 100, 50});
    rig.makeService();
    rig.service->refresh();
    ASSERT_TRUE(rig.probed());
    EXPECT_EQ(rig.display(41)->control, DisplayRecord::Control::ddc);
    EXPECT_EQ(rig.platform.outputs().gamma(41), own);
    rig.service->setBrightness(0.3, 41);
    ASSERT_TRUE(eventually([&] { return rig.platform.ddc().writes().size() == 1; }));
    EXPECT_EQ(rig.platform.outputs().gamma(41), own);
}

TEST(DisplayBrightnessService, SoftwareLevelsAreSavedOnceSettledAndFullLevelsLeftOut)
{
    BrightnessRig rig;
    rig.platform.ddc().setDisplays({});
    rig.service->start(std::chrono::seconds(5));
    ASSERT_TRUE(rig.probed());
    rig.service->setBrightness(0.3, 42);
    rig.service->setBrightness(0.5, 42);
    EXPECT_TRUE(rig.settings.softwareBrightness().isEmpty());
    // Stopping within the settling time writes the last level at once.
    rig.service->stop();
    EXPECT_EQ(rig.settings.softwareBrightness().value(QStringLiteral("key-HDMI-1")), 0.5);
    rig.service->start(std::chrono::seconds(5));
    rig.service->setBrightness(1.0, 42);
    ASSERT_TRUE(eventually([&] { return rig.settings.softwareBrightness().isEmpty(); }));
    rig.service->refresh();
    EXPECT_EQ(rig.display(42)->brightness, 1.0);
    rig.service->stop();
}

TEST(DisplayBrightnessService, ABuiltInPanelWithoutABacklightIsUnavailable)
{
    BrightnessRig rig;
    rig.platform.outputs().setOutputs({fakeDisplayOutput(5, "eDP-1", {}, true)});
    rig.service->refresh();
    EXPECT_EQ(rig.display(5)->control, DisplayRecord::Control::unavailable);
    EXPECT_FALSE(rig.display(5)->brightness);
    rig.platform.panelBacklight().setPresent(0.7);
    rig.service->refresh();
    EXPECT_EQ(rig.display(5)->control, DisplayRecord::Control::builtIn);
    rig.service->setBrightness(0.25, 5);
    EXPECT_EQ(rig.platform.panelBacklight().level(), 0.25);
    EXPECT_EQ(rig.display(5)->name, QStringLiteral("Built-in display"));
}

TEST(DisplayBrightnessService, SpeakerVolumeIsReadAfterTheProbeAndWrittenNewestFirst)
{
    BrightnessRig rig;
    rig.platform.ddc().setLevel(1, 0x62, {0x62, 0, 80, 20});
    rig.service->refresh();
    ASSERT_TRUE(rig.probed());
    ASSERT_TRUE(eventually([&] { return rig.display(41)->speakerVolume == 0.25; }));
    EXPECT_FALSE(rig.display(42)->speakerVolume);

    for (double level : {0.1, 0.3, 0.5, 1.4})
        rig.service->setSpeakerVolume(level, 41);
    EXPECT_EQ(rig.display(41)->speakerVolume, 1.0);
    const auto writes = rig.writesOnceSettled(2);
    ASSERT_EQ(writes.size(), 2);
    EXPECT_EQ(writes[0].code, 0x62);
    EXPECT_EQ(writes[0].value, 8);
    // Clamped to the display's maximum; the levels in between never went out.
    EXPECT_EQ(writes[1].value, 80);
    EXPECT_EQ(writes[1].display, 1);

    // A display dimmed in software has no speakers to set.
    rig.service->setSpeakerVolume(0.5, 42);
    QThread::msleep(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.platform.ddc().writes().size(), 2);
    EXPECT_FALSE(rig.display(42)->speakerVolume);
}

TEST(DisplayBrightnessService, ADisplayThatRefusesTheSpeakerQueryIsNeverAskedAgain)
{
    BrightnessRig rig;
    // Result code 1: the feature is not supported.
    rig.platform.ddc().setLevel(1, 0x62, {0x62, 1, 80, 20});
    rig.service->refresh();
    ASSERT_TRUE(rig.probed());
    ASSERT_TRUE(eventually([&] { return rig.platform.ddc().queries() >= 3; }));
    QThread::msleep(50);
    QCoreApplication::processEvents();
    const int asked = rig.platform.ddc().queries();
    rig.service->refresh();
    // The brightness read-back only.
    ASSERT_TRUE(eventually([&] { return rig.platform.ddc().queries() == asked + 1; }));
    QThread::msleep(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.platform.ddc().queries(), asked + 1);
    EXPECT_FALSE(rig.display(41)->speakerVolume);
    rig.service->setSpeakerVolume(0.5, 41);
    EXPECT_FALSE(rig.display(41)->speakerVolume);
    QThread::msleep(50);
    EXPECT_TRUE(rig.platform.ddc().writes().isEmpty());
}
