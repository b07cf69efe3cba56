#include "Features/Homebrew/HomebrewService.h"

#include "Features/Homebrew/HomebrewBridge.h"
#include "StandInBrew.h"
#include "Support/Eventually.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using Features::Homebrew::HomebrewAction;
using Features::Homebrew::HomebrewBridge;
using Features::Homebrew::HomebrewService;

namespace {

// Reports answer with one formula; commands do what `command` says.
QByteArray stubScript(const QByteArray& command)
{
    return R"(case "$1" in
info) printf '%s' '{"formulae":[{"name":"wget","installed":[{"version":"1.0"}]}]}' ;;
outdated) printf '%s' '{"formulae":[{"name":"wget","current_version":"2.0"}]}' ;;
*) )" + command + "\n;;\nesac\n";
}

int reportsRun(const StandInBrew& brew)
{
    return int(brew.called().count(QStringLiteral("info --json")));
}

} // namespace

TEST(HomebrewService, StreamsACommandWithCharactersSplitBetweenWritesThenReadsTheListAgain)
{
    StandInBrew brew;
    brew.write(stubScript(R"(printf 'caf\303'; sleep 0.2; printf '\251 ok\n' >&2; sleep 0.2; echo more)"));
    HomebrewBridge bridge({brew.path});
    HomebrewService service(bridge);
    service.perform(HomebrewAction::upgrade("wget"));
    ASSERT_EQ(service.running(), HomebrewAction::upgrade("wget"));
    EXPECT_EQ(service.transcript(), QStringLiteral("Upgrading wget\u2026\n"));
    // Output and error arrive as written, in one stream, while it runs.
    ASSERT_TRUE(eventually([&] { return service.transcript().contains(QStringLiteral("caf\u00e9 ok\n")); }));
    EXPECT_TRUE(service.running().has_value());
    ASSERT_TRUE(eventually([&] { return !service.running(); }));
    EXPECT_EQ(service.transcript(), QStringLiteral("Upgrading wget\u2026\ncaf\u00e9 ok\nmore\n\nDone.\n"));
    EXPECT_EQ(service.lastError(), std::nullopt);
    EXPECT_TRUE(brew.called().contains(QStringLiteral("upgrade wget | %1 | unset | 11").arg(HomebrewBridge::pathVariable())));
    ASSERT_TRUE(eventually([&] { return !service.isLoading() && service.packages().size() == 1; }));
    EXPECT_EQ(service.outdated().size(), 1);
}

TEST(HomebrewService, EndLinesForFailureAndStop)
{
    StandInBrew brew;
    brew.write(stubScript("echo nope; exit 4"));
    HomebrewBridge bridge({brew.path});
    HomebrewService service(bridge);
    service.perform(HomebrewAction::uninstall("wget"));
    ASSERT_TRUE(eventually([&] { return !service.running(); }));
    EXPECT_EQ(service.transcript(), QStringLiteral("Uninstalling wget\u2026\nnope\n\nbrew exited with status 4.\n"));
    EXPECT_EQ(service.lastError(), QStringLiteral("Uninstalling wget did not finish."));
    service.waitForRead();

    // Stop: a brew that ignores the first SIGTERM goes on; the second ends it.
    brew.write(stubScript("trap 'trap - TERM; echo once' TERM; echo started; while :; do sleep 0.05; done"));
    service.perform(HomebrewAction::upgradeAll());
    EXPECT_EQ(service.lastError(), std::nullopt); // cleared by the new command
    ASSERT_TRUE(eventually([&] { return service.transcript().contains(QStringLiteral("started")); }));
    service.stop();
    ASSERT_TRUE(eventually([&] { return service.transcript().contains(QStringLiteral("once")); }));
    EXPECT_TRUE(service.running().has_value());
    service.stop();
    ASSERT_TRUE(eventually([&] { return !service.running(); }));
    EXPECT_TRUE(service.transcript().endsWith(QStringLiteral("\nStopped.\n")));
    EXPECT_EQ(service.lastError(), std::nullopt);

    // A brew that exits 0 when told to stop is done.
    brew.write(stubScript("trap 'exit 0' TERM; echo started; while :; do sleep 0.05; done"));
    service.waitForRead();
    service.perform(HomebrewAction::upgradeAll());
    ASSERT_TRUE(eventually([&] { return service.transcript().contains(QStringLiteral("started")); }));
    service.stop();
    ASSERT_TRUE(eventually([&] { return !service.running(); }));
    EXPECT_TRUE(service.transcript().endsWith(QStringLiteral("\nDone.\n")));
}

TEST(HomebrewService, RefusesDropsAndReportsWhatCannotRun)
{
    StandInBrew brew;
    brew.write(stubScript("sleep 0.3"));
    HomebrewBridge bridge({brew.path});
    HomebrewService service(bridge);
    QSignalSpy commands(&service, &HomebrewService::commandChanged);

    service.perform(HomebrewAction::upgrade(" \t"));
    EXPECT_EQ(commands.count(), 0);
    EXPECT_EQ(service.transcript(), QString());

    service.perform(HomebrewAction::upgrade("wget"));
    service.perform(HomebrewAction::uninstall("wget")); // dropped, never replayed
    ASSERT_TRUE(eventually([&] { return !service.running(); }));
    service.waitForRead();
    EXPECT_FALSE(brew.called().contains(QStringLiteral("uninstall")));

    // brew that cannot be started: the heading stays alone with the error.
    brew.write("");
    QFile script(brew.path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/nonexistent/interpreter\n");
    script.close();
    const int readsBefore = reportsRun(brew);
    service.perform(HomebrewAction::install("jq"));
    EXPECT_FALSE(service.running());
    EXPECT_EQ(service.transcript(), QStringLiteral("Installing jq\u2026\n"));
    ASSERT_TRUE(service.lastError());
    EXPECT_TRUE(service.lastError()->startsWith(QStringLiteral("Could not run brew. ")));
    EXPECT_FALSE(service.isLoading());
    EXPECT_EQ(reportsRun(brew), readsBefore);

    HomebrewBridge missing({brew.folder.filePath("absent")});
    HomebrewService without(missing);
    without.reload();
    without.perform(HomebrewAction::upgradeAll());
    EXPECT_FALSE(without.isLoading());
    EXPECT_FALSE(without.running());
}

TEST(HomebrewService, ReloadsDuringAReadOweExactlyOneMore)
{
    StandInBrew brew;
    brew.write(stubScript(""));
    // A slow report keeps the first read busy while more are asked for.
    QByteArray slow = stubScript("");
    slow.replace("info) ", "info) sleep 0.3; ");
    brew.write(slow);
    HomebrewBridge bridge({brew.path});
    HomebrewService service(bridge);
    service.reload();
    service.reload();
    service.reload();
    EXPECT_TRUE(service.isLoading());
    ASSERT_TRUE(eventually([&] { return reportsRun(brew) == 2 && !service.isLoading(); }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(reportsRun(brew), 2);
    EXPECT_EQ(service.packages().size(), 1);
}
