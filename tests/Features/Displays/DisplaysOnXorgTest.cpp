#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Displays/DisplayLevels.h"
#include "Features/Displays/DisplayPowerService.h"
#include "Features/Displays/SoftwareDimming.h"
#include "Platform/Desktop/Fake/FakeSleepWatcher.h"
#include "Platform/Displays/RandrDisplayOutputs.h"
#include "Support/DummyXorg.h"
#include "Support/Eventually.h"
#include "Support/RequireServer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using Platform::DisplayOutput;
using Platform::GammaRamps;
using Platform::Linux::RandrDisplayOutputs;

namespace {

// The copy of the test program that changes the displays and is killed
// before it can put anything back.
const char* const xorgDisplayVariable = "TESSARY_DUMMY_XORG_DISPLAY";
const char* const xorgRecordVariable = "TESSARY_DUMMY_XORG_RECORD";

std::optional<DisplayOutput> xorgOutput(RandrDisplayOutputs& outputs, const char* connector)
{
    for (const DisplayOutput& output : outputs.active())
        if (output.connector == QLatin1String(connector))
            return output;
    return std::nullopt;
}

// Starts the copy running `test` against `server`; it is killed with SIGKILL
// once `done` holds.
bool runAndKill(const DummyXorg& server, const QString& record, const char* test, const std::function<bool()>& done)
{
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(xorgDisplayVariable), QString::fromLatin1(server.name()));
    environment.insert(QString::fromLatin1(xorgRecordVariable), record);
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    copy.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QLatin1String(test)});
    const bool reached = eventually(done, 20000);
    copy.kill();
    copy.waitForFinished(5000);
    return reached;
}

bool isTheKilledCopy()
{
    return !qgetenv(xorgDisplayVariable).isEmpty();
}

} // namespace

TEST(DisplaysOnXorg, DimmingLeftByAKilledRunIsPutBackAsRecorded)
{
    if (isTheKilledCopy())
        GTEST_SKIP() << "This is the copy that is killed.";
    DummyXorg server;
    REQUIRE_SERVER(server);
    RandrDisplayOutputs outputs(server.name());
    ASSERT_EQ(outputs.active().size(), 2);
    // Ramps of the person's own, not the identity.
    ASSERT_TRUE(server.xrandr({QStringLiteral("--output"), QStringLiteral("DUMMY1"), QStringLiteral("--gamma"),
                               QStringLiteral("0.8:0.9:1.1")}));
    const DisplayOutput dummy1 = *xorgOutput(outputs, "DUMMY1");
    const GammaRamps own = *outputs.gamma(dummy1.id);
    ASSERT_NE(own, GammaRamps::linear(own.size(), 1.0));
    const GammaRamps dimmed = GammaRamps::linear(own.size(), Features::Displays::DisplayLevels::gammaCeiling(0.2));
    ASSERT_TRUE(outputs.setGamma(dummy1.id, dimmed));
    EXPECT_EQ(outputs.gamma(dummy1.id), dimmed);
    ASSERT_TRUE(outputs.setGamma(dummy1.id, own));

    QTemporaryDir folder;
    const QString recordPath = folder.filePath(QStringLiteral("state.json"));
    ASSERT_TRUE(runAndKill(server, recordPath, "DisplaysOnXorgChild.KilledCopyDims",
                           [&] { return outputs.gamma(dummy1.id) == dimmed; }));
    // The ramps outlived the run that set them.
    EXPECT_EQ(outputs.gamma(dummy1.id), dimmed);

    Core::SystemStateRecord record(recordPath);
    Features::Displays::SoftwareDimming next(outputs, record);
    next.restoreLeftOver();
    EXPECT_EQ(outputs.gamma(dummy1.id), own);
    EXPECT_TRUE(record.read(QStringLiteral("displayGamma")).isEmpty());
}

TEST(DisplaysOnXorgChild, KilledCopyDims)
{
    if (!isTheKilledCopy())
        GTEST_SKIP() << "Run by DimmingLeftByAKilledRunIsPutBackAsRecorded.";
    RandrDisplayOutputs outputs(qgetenv(xorgDisplayVariable));
    Core::SystemStateRecord record(qEnvironmentVariable(xorgRecordVariable));
    Features::Displays::SoftwareDimming dimming(outputs, record);
    const DisplayOutput dummy1 = *xorgOutput(outputs, "DUMMY1");
    ASSERT_TRUE(dimming.dim(dummy1.id, dummy1.connector, dummy1.key, 0.2));
    QThread::sleep(60);
}

TEST(DisplaysOnXorg, AnOutputSwitchedOffByAKilledRunIsSwitchedOnInItsPlace)
{
    if (isTheKilledCopy())
        GTEST_SKIP() << "This is the copy that is killed.";
    DummyXorg server;
    REQUIRE_SERVER(server);
    RandrDisplayOutputs outputs(server.name());
    Platform::Fake::FakeSleepWatcher sleep;
    QTemporaryDir folder;
    const QString recordPath = folder.filePath(QStringLiteral("state.json"));
    Core::SystemStateRecord record(recordPath);

    // Off and on within one run.
    Features::Displays::DisplayPowerService power(outputs, record, sleep);
    const DisplayOutput dummy1 = *xorgOutput(outputs, "DUMMY1");
    ASSERT_TRUE(power.turnOff({dummy1.id, QStringLiteral("DUMMY1"), false}));
    EXPECT_EQ(outputs.active().size(), 1);
    EXPECT_EQ(power.turnOff({xorgOutput(outputs, "DUMMY0")->id, QStringLiteral("DUMMY0"), false}).error(),
              QStringLiteral("It is the only display that is on."));
    EXPECT_TRUE(power.turnOn(dummy1.id));
    EXPECT_EQ(outputs.active().size(), 2);

    ASSERT_TRUE(runAndKill(server, recordPath, "DisplaysOnXorgChild.KilledCopySwitchesOff",
                           [&] { return outputs.active().size() == 1; }));
    EXPECT_FALSE(xorgOutput(outputs, "DUMMY1"));

    Features::Displays::DisplayPowerService next(outputs, record, sleep);
    EXPECT_EQ(next.recoverAfterLaunch(), 1);
    EXPECT_TRUE(next.off().isEmpty());
    ASSERT_TRUE(xorgOutput(outputs, "DUMMY1"));
    EXPECT_TRUE(record.read(QStringLiteral("displays.turnedOff")).isEmpty());
}

TEST(DisplaysOnXorgChild, KilledCopySwitchesOff)
{
    if (!isTheKilledCopy())
        GTEST_SKIP() << "Run by AnOutputSwitchedOffByAKilledRunIsSwitchedOnInItsPlace.";
    RandrDisplayOutputs outputs(qgetenv(xorgDisplayVariable));
    Core::SystemStateRecord record(qEnvironmentVariable(xorgRecordVariable));
    Platform::Fake::FakeSleepWatcher sleep;
    Features::Displays::DisplayPowerService power(outputs, record, sleep);
    const DisplayOutput dummy1 = *xorgOutput(outputs, "DUMMY1");
    ASSERT_TRUE(power.turnOff({dummy1.id, QStringLiteral("DUMMY1"), false}));
    QThread::sleep(60);
}
