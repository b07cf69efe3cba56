#include "Features/MenuBar/UI/MenuBarTitlePresenter.h"

#include "Core/Services/SharedTick.h"
#include "Core/Settings/Records/MenuBarModule.h"
#include "Features/MenuBar/MenuBarService.h"
#include "Features/MenuBar/MenuBarSnapshot.h"
#include "Features/MenuBar/UI/MenuBarTitleImage.h"
#include "Platform/Desktop/Fake/FakeStatusItem.h"
#include "Shell/Contributions.h"
#include "UI/StatusMenu/MenuBarController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Core::MenuBarModule;
using Features::MenuBar::MenuBarService;
using Features::MenuBar::MenuBarSnapshot;
using Features::MenuBar::MenuBarTitleImage;
using Features::MenuBar::MenuBarTitlePresenter;

// Each row's share of the image that holds any paint.
QList<bool> paintedRows(const QImage& image, int rows)
{
    QList<bool> painted(rows, false);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                painted[std::min(rows - 1, y * rows / image.height())] = true;
    return painted;
}

TEST(MenuBarTitlePresenter, PaintsTheReadoutsToTheTraysSlotForScreenshots)
{
    Platform::Fake::FakeStatusItem item;
    item.slot = QSize(24, 24);
    Shell::Contributions contributions;
    UI::MenuBarController controller(item, contributions, {});

    Core::SharedTick tick;
    MenuBarService service(tick, {MenuBarModule::cpu, MenuBarModule::memory, MenuBarModule::battery}, {},
                           [] { return Features::MenuBar::TemperatureUnit::celsius; });
    service.addSnapshotSource([](MenuBarSnapshot& snapshot) {
        snapshot.cpu = 0.37;
        snapshot.cpuHistory = {0.1, 0.3, 0.2, 0.6, 0.4, 0.37};
        snapshot.memory = MenuBarSnapshot::Memory{quint64(6) << 30, quint64(16) << 30, QStringLiteral("Normal")};
        snapshot.memoryHistory = {0.3, 0.35, 0.37, 0.37};
        snapshot.battery = MenuBarSnapshot::Battery{82, QStringLiteral("On battery"), false, true, 7200, 31.0, 9.5};
    });
    MenuBarTitlePresenter::attach(service, controller, [] { return true; });
    service.refresh();

    // Painted at the slot's size, so that the tray has nothing to shrink: one row a readout.
    ASSERT_EQ(item.icon.availableSizes(), QList<QSize>{QSize(24, 24)});
    const QImage image = item.icon.pixmap(QSize(24, 24)).toImage();
    EXPECT_EQ(paintedRows(image, 3), QList<bool>({true, true, true}));
    EXPECT_TRUE(item.toolTip.contains(QStringLiteral("CPU: 37%")));
    EXPECT_TRUE(item.toolTip.contains(QStringLiteral("Battery: 82%  On battery")));
    EXPECT_EQ(MenuBarTitlePresenter::freshLines(service).size(), 3);
    if (const QString folder = qEnvironmentVariable("TESSARY_SCREENSHOTS"); !folder.isEmpty())
        image.scaled(image.size() * 8).save(folder + QStringLiteral("/tray-readouts.png"));

    // A smaller slot holds fewer rows; a resized one is painted again.
    item.slot = QSize(16, 16);
    emit item.iconSizeChanged();
    ASSERT_EQ(item.icon.availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_EQ(paintedRows(item.icon.pixmap(QSize(16, 16)).toImage(), 2), QList<bool>({true, true}));
}

TEST(MenuBarTitleImage, OneSampleDrawsOnlyAFaintBaseline)
{
    const QImage baseline = MenuBarTitleImage::graph({0.5}, 26, Qt::black);
    EXPECT_EQ(baseline.size(), QSize(26, 12));
    EXPECT_EQ(qAlpha(baseline.pixel(13, 5)), 0);
    EXPECT_GT(qAlpha(baseline.pixel(13, 11)), 0);
    EXPECT_LT(qAlpha(baseline.pixel(13, 11)), 128);
    const QImage full = MenuBarTitleImage::graph({1, 1}, 26, Qt::black);
    EXPECT_GT(qAlpha(full.pixel(13, 1)), 0); // one below the top edge
    EXPECT_TRUE(MenuBarTitleImage::tile({}, QSize(22, 22), 1, Qt::black).isNull());
}

} // namespace
