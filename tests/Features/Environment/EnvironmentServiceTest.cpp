#include "Features/Environment/EnvironmentService.h"

#include "Support/Eventually.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QSemaphore>

#include <atomic>

using Features::Environment::BrewServicesReader;
using Features::Environment::EnvironmentService;
using Features::Environment::LocalService;
using Features::Environment::PathEntry;
using Features::Environment::ToolVersion;
using BrewCommand = BrewServicesReader::Command;
using ManagementKind = LocalService::Management::Kind;

namespace {

// Sources that count their calls; a gate holds one kind of read until the test opens it.
struct StubSources {
    std::optional<QString> loginPath = QStringLiteral("/login/bin:/usr/bin");
    std::atomic<int> shellAsked = 0, inspected = 0, serviceReads = 0, actions = 0;
    std::atomic<bool> holdInspect = false, holdServices = false, holdActions = false;
    QSemaphore inspectGate, servicesGate, actionGate;
    std::optional<QString> actionFailure;
    qint64 now = 0;
    QString inspectedPath;

    EnvironmentService::Sources sources()
    {
        return {
            [this] { ++shellAsked; return loginPath; },
            [this](const QString& path) {
                if (holdInspect)
                    inspectGate.acquire();
                ++inspected;
                inspectedPath = path;
                return QList<PathEntry>{{0, path, {}}};
            },
            [](const QString&) { return QList<ToolVersion>(); },
            [this] {
                if (holdServices)
                    servicesGate.acquire();
                const int read = ++serviceReads;
                return QList<LocalService>{{QStringLiteral("redis"), QStringLiteral("read %1").arg(read)}};
            },
            [this](BrewCommand, const QString&) {
                if (holdActions)
                    actionGate.acquire();
                ++actions;
                return actionFailure ? Base::Result<void>(Base::failure(*actionFailure)) : Base::Result<void>();
            },
            [this] { return now; },
        };
    }
};

LocalService managedService(const char* id, ManagementKind kind)
{
    LocalService service{QString::fromLatin1(id), QString::fromLatin1(id)};
    service.management = {kind, kind == ManagementKind::unknown ? QString() : QString::fromLatin1(id)};
    return service;
}

} // namespace

TEST(EnvironmentService, RefreshesAgainOnceWhenAskedWhileLoadingAndKeepsTheLoginPath)
{
    StubSources stub;
    EnvironmentService service(stub.sources());
    service.refresh();
    service.refresh();
    service.refresh();
    ASSERT_TRUE(eventually([&] { return stub.inspected == 2 && !service.isLoading(); }));
    service.waitForBackgroundWork();
    QCoreApplication::processEvents();
    EXPECT_EQ(stub.inspected, 2) << "more than one rerun";
    EXPECT_EQ(stub.shellAsked, 1) << "the login shell is asked until it answers once";
    EXPECT_EQ(service.resolvedPath(), QStringLiteral("/login/bin:/usr/bin"));
    EXPECT_FALSE(service.usedFallbackPath());
    EXPECT_EQ(service.services().size(), 1);
}

TEST(EnvironmentService, FallsBackToItsOwnPathThenTheFixedOneAndAsksTheShellAgain)
{
    StubSources stub;
    stub.loginPath.reset();
    ScopedEnvironment environment;
    environment.set("PATH", "/own/bin");
    EnvironmentService service(stub.sources());
    service.refresh();
    ASSERT_TRUE(eventually([&] { return stub.inspected == 1 && !service.isLoading(); }));
    EXPECT_EQ(service.resolvedPath(), QStringLiteral("/own/bin"));
    EXPECT_TRUE(service.usedFallbackPath());

    qunsetenv("PATH");
    service.refresh();
    ASSERT_TRUE(eventually([&] { return stub.inspected == 2 && !service.isLoading(); }));
    EXPECT_EQ(service.resolvedPath(), QString::fromLatin1(EnvironmentService::fallbackPath));
    EXPECT_TRUE(service.usedFallbackPath());
    EXPECT_EQ(stub.shellAsked, 2);
}

TEST(EnvironmentService, ReadsServicesAloneAtMostEveryTenSecondsAndNeverOverAFullRead)
{
    StubSources stub;
    EnvironmentService service(stub.sources());
    service.refreshServices();
    ASSERT_TRUE(eventually([&] { return !service.isReadingServices(); }));
    EXPECT_EQ(stub.serviceReads, 1);
    stub.now = 9'000;
    service.refreshServices();
    EXPECT_FALSE(service.isReadingServices()) << "read again within ten seconds";

    // A services read that ends while a full read loads is dropped and not timed.
    stub.now = 10'000;
    stub.holdInspect = true;
    stub.holdServices = true;
    service.refreshServices();
    EXPECT_TRUE(service.isReadingServices());
    service.refresh();
    service.refreshServices();
    stub.servicesGate.release();
    ASSERT_TRUE(eventually([&] { return !service.isReadingServices(); }));
    EXPECT_EQ(service.services()[0].name, QStringLiteral("read 1")) << "a services read landed during a full read";
    stub.holdServices = false;
    stub.inspectGate.release();
    ASSERT_TRUE(eventually([&] { return !service.isLoading(); }));
    stub.holdInspect = false;
    stub.now = 15'000;
    service.refreshServices();
    EXPECT_TRUE(service.isReadingServices()) << "the dropped read's time was recorded";
    service.waitForBackgroundWork();
}

TEST(EnvironmentService, RefusesWhatBrewDoesNotRunForUsAndRunsOneActionAtATime)
{
    StubSources stub;
    EnvironmentService service(stub.sources());
    service.perform(BrewCommand::stop, managedService("mysql", ManagementKind::unknown));
    EXPECT_EQ(service.lastError(), QStringLiteral("Not started by Homebrew, so Tessary will not stop it"));
    service.perform(BrewCommand::start, managedService("redis", ManagementKind::homebrewAsRoot));
    EXPECT_EQ(service.lastError(), QStringLiteral("Started as root, so only an administrator can change it"));
    EXPECT_FALSE(service.busyServiceID());

    stub.holdActions = true;
    stub.actionFailure = QStringLiteral("Error: redis is not installed");
    service.perform(BrewCommand::restart, managedService("redis", ManagementKind::homebrew));
    EXPECT_EQ(service.busyServiceID(), QStringLiteral("redis"));
    EXPECT_EQ(service.lastError(), std::nullopt);
    service.perform(BrewCommand::stop, managedService("postgres", ManagementKind::homebrew));
    EXPECT_EQ(service.busyServiceID(), QStringLiteral("redis"));
    stub.holdInspect = true; // the refresh after the action stays under way until it is looked at
    stub.actionGate.release(2);
    ASSERT_TRUE(eventually([&] { return !service.busyServiceID(); }));
    EXPECT_TRUE(service.isLoading()) << "no refresh followed the action";
    EXPECT_EQ(service.lastError(), QStringLiteral("Error: redis is not installed"));
    stub.holdInspect = false;
    stub.inspectGate.release();
    ASSERT_TRUE(eventually([&] { return !service.isLoading(); }));
    EXPECT_EQ(stub.actions, 1);

    stub.actionFailure.reset();
    service.perform(BrewCommand::start, managedService("redis", ManagementKind::homebrew));
    ASSERT_TRUE(eventually([&] { return !service.busyServiceID() && !service.isLoading(); }));
    EXPECT_EQ(service.lastError(), std::nullopt);
}
