#include "Features/Uninstaller/AppFootprintMeasurer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Uninstaller::AppFootprintMeasurer;
using Features::Uninstaller::AppLeftover;
using Features::Uninstaller::AppOwner;
using Features::Uninstaller::InstalledApp;
using Features::Uninstaller::LeftoverPlaces;

TEST(AppFootprintMeasurer, MeasuresAllocatedBytesAndTakesAPackagesOwnFigure)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const auto write = [&home](const QString& relative, qsizetype bytes) {
        const QString path = home.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    };
    write(QStringLiteral(".cache/tool/blob"), 100000);
    write(QStringLiteral(".config/tool/rc"), 10);
    InstalledApp app;
    app.desktopID = QStringLiteral("tool");
    write(QStringLiteral("share/applications/tool.desktop"), 200);
    app.path = home.filePath(QStringLiteral("share/applications/tool.desktop"));
    app.owner = AppOwner::package;
    const AppFootprintMeasurer measurer(LeftoverPlaces::forHome(home.path(), {}), {}, {},
        {{{app.path, 5 * 1024 * 1024}}, {{app.path, QStringLiteral("1.2-3")}}});

    const auto footprint = measurer.measure(app);
    ASSERT_TRUE(footprint.has_value());
    EXPECT_EQ(footprint->version, QStringLiteral("1.2-3"));
    EXPECT_EQ(footprint->bundleBytes, 5 * 1024 * 1024);
    ASSERT_EQ(footprint->leftovers.size(), 3);
    EXPECT_EQ(footprint->leftovers.at(0).kind, AppLeftover::Kind::application);
    // Allocated: at least the 100,000 bytes in whole blocks, plus the folder.
    EXPECT_GE(footprint->cacheBytes(), 100000);
    EXPECT_EQ(footprint->cacheBytes() % 512, 0);
    EXPECT_EQ(footprint->outsideBytes, footprint->cacheBytes() + footprint->leftovers.at(2).bytes.value_or(-1));

    EXPECT_FALSE(measurer.measure(app, [] { return true; }).has_value());
    EXPECT_EQ(AppFootprintMeasurer::allocatedBytes(home.filePath(QStringLiteral("missing"))), 0);
}
