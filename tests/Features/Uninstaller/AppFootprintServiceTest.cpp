#include "Features/Uninstaller/AppFootprintService.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using Features::Uninstaller::AppFootprint;
using Features::Uninstaller::AppFootprintService;
using Features::Uninstaller::AppLeftover;
using Features::Uninstaller::InstalledApp;

namespace {

QList<InstalledApp> appsNamed(int count)
{
    QList<InstalledApp> apps;
    for (int index = 0; index < count; ++index) {
        InstalledApp app;
        app.desktopID = QStringLiteral("org.example.App%1").arg(index);
        app.path = QStringLiteral("/apps/%1").arg(index);
        apps.append(app);
    }
    return apps;
}

// Measures with a tag in the version, so a test sees which pass stored it.
AppFootprintService::Measure tagged(const QString& tag, const std::function<void()>& during = {})
{
    return [tag, during](const InstalledApp& app, const std::function<bool()>&) -> std::optional<AppFootprint> {
        if (during)
            during();
        return AppFootprint::aggregate(app.desktopID, tag, {}, 0);
    };
}

void settle(AppFootprintService& service)
{
    service.waitForWorkers();
    QCoreApplication::sendPostedEvents();
}

} // namespace

TEST(AppFootprintService, RunsAtMostSixWorkersAndStoresEveryApp)
{
    for (const auto& [apps, expectedWorkers] : {std::pair{3, 3}, std::pair{20, 6}}) {
        std::atomic<int> running{0};
        std::atomic<int> most{0};
        AppFootprintService service(tagged(QStringLiteral("v"), [&] {
            const int now = ++running;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            --running;
        }));
        service.measure(appsNamed(apps), false);
        EXPECT_TRUE(service.isMeasuring());
        settle(service);
        EXPECT_EQ(most.load(), expectedWorkers);
        EXPECT_EQ(service.footprints().size(), apps);
        EXPECT_EQ(service.progress(), (AppFootprintService::Progress{apps, apps}));
        EXPECT_FALSE(service.isMeasuring());
        EXPECT_TRUE(service.lastPassDuration().has_value());

        // Nothing left to measure: no pass; an empty list forgets everything.
        service.measure(appsNamed(apps), false);
        EXPECT_FALSE(service.isMeasuring());
        service.measure({}, false);
        EXPECT_TRUE(service.footprints().isEmpty());
    }
}

TEST(AppFootprintService, AForcedPassDropsWhatTheOldOneStillBrings)
{
    std::mutex lock;
    std::condition_variable released;
    bool open = false;
    AppFootprintService service(tagged(QStringLiteral("old"), [&] {
        std::unique_lock guard(lock);
        released.wait(guard, [&] { return open; });
    }));
    service.measure(appsNamed(2), false);
    service.setMeasure(tagged(QStringLiteral("new")));
    service.measure(appsNamed(3), true);
    EXPECT_EQ(service.progress(), (AppFootprintService::Progress{0, 3}));
    {
        std::lock_guard guard(lock);
        open = true;
    }
    released.notify_all();
    settle(service);
    ASSERT_EQ(service.footprints().size(), 3);
    for (const AppFootprint& footprint : service.footprints())
        EXPECT_EQ(footprint.version, QStringLiteral("new"));
    EXPECT_EQ(service.progress(), (AppFootprintService::Progress{3, 3}));
}

TEST(AppFootprintService, RemeasuresOnlyAppsWhoseItemsWentAway)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString kept = folder.filePath(QStringLiteral("kept"));
    const QString gone = folder.filePath(QStringLiteral("gone"));
    for (const QString& path : {kept, gone}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    std::atomic<int> measured{0};
    const QStringList pathsOfApp{kept, gone};
    AppFootprintService service([&](const InstalledApp& app, const std::function<bool()>&) -> std::optional<AppFootprint> {
        ++measured;
        const int index = app.path.section(QLatin1Char('/'), -1).toInt();
        return AppFootprint::aggregate(app.desktopID, std::nullopt,
            {AppLeftover::at(pathsOfApp.at(index), AppLeftover::Kind::cache)}, 0);
    });
    const QList<InstalledApp> apps = appsNamed(2);
    service.measure(apps, false);
    settle(service);
    ASSERT_EQ(measured.load(), 2);
    QFile::remove(gone);
    service.remeasureStale(apps);
    settle(service);
    EXPECT_EQ(measured.load(), 3);
}
