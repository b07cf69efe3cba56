#include "Features/Processes/Page/ProcessDetail.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Features::Processes::ProcessDetail;
using Features::Processes::RunningProcess;

TEST(ProcessDetail, LifetimeSteps)
{
    const std::pair<double, const char*> cases[] = {{0, "0s"},        {59, "59s"},       {60, "1m"},
                                                    {3599, "59m"},    {3600, "1h 0m"},   {86399, "23h 59m"},
                                                    {86400, "1d 0h"}, {-5, "0s"},        {59.9, "59s"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(ProcessDetail::lifetime(seconds), text) << seconds;
}

TEST(ProcessDetail, MeasurementsFactsAndArguments)
{
    RunningProcess p;
    p.id = 412;
    p.name = QStringLiteral("worker");
    p.cpuPercent = 12.34;
    p.uploadBytesPerSecond = 1500;
    p.downloadBytesPerSecond = 0;
    p.startedAt = 1000;
    p.hasCounters = true;
    auto shown = ProcessDetail::measurements(p);
    EXPECT_EQ(shown[0].value, "12.3%");
    EXPECT_EQ(shown[2], (ProcessDetail::Measurement{"Network", "0", QStringLiteral("1.5 KB/s")}));
    EXPECT_EQ(shown[3], (ProcessDetail::Measurement{"Disk", "0 B/s", QStringLiteral("0 B/s")}));
    EXPECT_EQ(shown[4].value, "—") << "no power figure per process on Linux";
    EXPECT_EQ(shown[5], (ProcessDetail::Measurement{"GPU", "—", std::nullopt})) << "no driver counted it";
    p.gpuPercent = 37.25;
    EXPECT_EQ(ProcessDetail::measurements(p)[5].value, "37.2%");
    p.hasCounters = false;
    shown = ProcessDetail::measurements(p);
    EXPECT_EQ(shown[0].value, "—");
    EXPECT_EQ(shown[3].second, "—");
    EXPECT_EQ(shown[2].second, "1.5 KB/s");

    RunningProcess init;
    init.id = 1;
    init.name = QStringLiteral("systemd");
    EXPECT_EQ(ProcessDetail::facts(p, 1042, init, 3),
              (QList<ProcessDetail::Fact>{{"Running for", "42s"}, {"Started by", "systemd (1)"}, {"Children", "3"},
                                          {"Owner", "another user"}}));
    p.isOwnedByUser = true;
    EXPECT_EQ(ProcessDetail::facts(p, 900, std::nullopt, 0), (QList<ProcessDetail::Fact>{{"Running for", "0s"}}));

    EXPECT_EQ(ProcessDetail::arguments(QStringList{"/bin/tool", "-a", "b"}), "-a b");
    EXPECT_FALSE(ProcessDetail::arguments(QStringList{"/bin/tool"}));
    EXPECT_FALSE(ProcessDetail::arguments(std::nullopt));
}

TEST(ProcessDetail, ControlsRefuseOthersAndItself)
{
    RunningProcess self;
    self.id = 42;
    self.isOwnedByUser = true;
    self.isApplication = true;
    const auto own = ProcessDetail::controls(self, 42, true);
    EXPECT_FALSE(own.suspendOrResumeEnabled || own.quitEnabled || own.relaunchEnabled || own.quitTreeEnabled);
    EXPECT_FALSE(own.revealEnabled);
    EXPECT_EQ(own.copies.size(), 2);

    RunningProcess theirs;
    theirs.id = 7;
    theirs.isSuspended = true;
    theirs.executablePath = QStringLiteral("/usr/sbin/daemon");
    const auto other = ProcessDetail::controls(theirs, 42, true);
    EXPECT_TRUE(other.showsResume);
    EXPECT_FALSE(other.suspendOrResumeEnabled || other.quitEnabled || other.relaunchEnabled);
    EXPECT_TRUE(other.revealEnabled);
    EXPECT_EQ(other.copies.last().first, "Executable Path");
    // An application's id is its desktop file's, as Linux names it.
    theirs.desktopID = QStringLiteral("org.example.Daemon");
    EXPECT_EQ(ProcessDetail::controls(theirs, 42, true).copies.last(),
              (std::pair<QString, QString>{"Desktop File ID", "org.example.Daemon"}));
    theirs.desktopID.reset();

    theirs.isOwnedByUser = true;
    const auto mine = ProcessDetail::controls(theirs, 42, false);
    EXPECT_TRUE(mine.suspendOrResumeEnabled && mine.quitEnabled && mine.quitTreeEnabled);
    EXPECT_FALSE(mine.relaunchEnabled) << "not an application";
}
