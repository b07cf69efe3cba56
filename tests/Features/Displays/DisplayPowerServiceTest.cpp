#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Displays/DisplayPowerService.h"
#include "Platform/Desktop/Fake/FakeSleepWatcher.h"
#include "Platform/Displays/Fake/FakeDisplayOutputs.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Displays::DisplayPowerService;
using Platform::DisplayOutput;

namespace {

DisplayOutput powerOutput(uint32_t id, const char* connector)
{
    DisplayOutput output;
    output.id = id;
    output.connector = QString::fromUtf8(connector);
    output.key = QStringLiteral("key-") + output.connector;
    output.edidName = output.connector;
    return output;
}

struct PowerRig {
    QTemporaryDir folder;
    Platform::Fake::FakeDisplayOutputs outputs;
    Platform::Fake::FakeSleepWatcher sleep;
    Core::SystemStateRecord record{folder.filePath(QStringLiteral("state.json"))};
    DisplayPowerService service{outputs, record, sleep};

    PowerRig() { outputs.setOutputs({powerOutput(1, "DP-1"), powerOutput(2, "DP-2")}); }
    qsizetype recorded() { return record.read(QStringLiteral("displays.turnedOff")).value("outputs").toArray().size(); }
    DisplayPowerService::Screen screen(uint32_t id) { return {id, QStringLiteral("DP-%1").arg(id), false}; }
};

} // namespace

TEST(DisplayPowerService, RefusesWhatWouldLeaveNoDisplayLit)
{
    PowerRig rig;
    EXPECT_TRUE(rig.service.turnOff(rig.screen(1)));
    EXPECT_EQ(rig.recorded(), 1);
    EXPECT_EQ(rig.service.turnOff(rig.screen(2)).error(), QStringLiteral("It is the only display that is on."));
    EXPECT_EQ(rig.service.turnOff(rig.screen(1)).error(), QStringLiteral("That display is not on."));
    EXPECT_EQ(rig.recorded(), 1);

    PowerRig refused;
    refused.outputs.setRefusesSwitching(true);
    EXPECT_EQ(refused.service.turnOff(refused.screen(1)).error(), QStringLiteral("Linux refused to turn DP-1 off."));
    EXPECT_EQ(refused.recorded(), 0);
    refused.outputs.setAvailable(false);
    EXPECT_EQ(refused.service.turnOff(refused.screen(1)).error(),
              QStringLiteral("Turning a display off is not available on this computer."));
}

TEST(DisplayPowerService, WakeAndScreensComingBackEmptyTheList)
{
    PowerRig rig;
    ASSERT_TRUE(rig.service.turnOff(rig.screen(1)));
    rig.sleep.wake();
    EXPECT_TRUE(rig.service.off().isEmpty());
    EXPECT_EQ(rig.recorded(), 0);
    EXPECT_EQ(rig.outputs.active().size(), 2);

    // Switched on elsewhere: gone from the list at the next screen change.
    ASSERT_TRUE(rig.service.turnOff(rig.screen(1)));
    rig.outputs.setOutputs({powerOutput(1, "DP-1"), powerOutput(2, "DP-2")});
    rig.service.screensChanged();
    EXPECT_TRUE(rig.service.off().isEmpty());
    EXPECT_EQ(rig.recorded(), 0);
}

TEST(DisplayPowerService, RecoveryAfterACrashSwitchesOnWhatWasRecordedAndKeepsWhatStillFails)
{
    PowerRig crashed;
    crashed.outputs.setOutputs({powerOutput(1, "DP-1"), powerOutput(2, "DP-2"), powerOutput(3, "DP-3")});
    ASSERT_TRUE(crashed.service.turnOff(crashed.screen(1)));
    ASSERT_TRUE(crashed.service.turnOff(crashed.screen(2)));
    EXPECT_EQ(crashed.recorded(), 2);

    // The next run, on the same outputs.
    DisplayPowerService next(crashed.outputs, crashed.record, crashed.sleep);
    EXPECT_EQ(next.recoverAfterLaunch(), 2);
    EXPECT_EQ(crashed.outputs.active().size(), 3);
    EXPECT_EQ(crashed.recorded(), 0);
    EXPECT_EQ(next.recoverAfterLaunch(), 0);

    // A display that will not come on while plugged in stays recorded.
    ASSERT_TRUE(next.turnOff(crashed.screen(3)));
    crashed.outputs.setRefusesSwitching(true);
    EXPECT_FALSE(next.turnOn(3));
    EXPECT_EQ(next.off().size(), 1);
    EXPECT_EQ(crashed.recorded(), 1);
    next.turnAllOn();
    EXPECT_EQ(crashed.recorded(), 1);
}
