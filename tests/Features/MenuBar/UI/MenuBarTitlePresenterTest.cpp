#include "Features/MenuBar/UI/MenuBarTitlePresenter.h"

#include "Core/Settings/Records/MenuBarModule.h"
#include "Features/MenuBar/MenuBarService.h"
#include "Features/MenuBar/MenuBarSnapshot.h"
#include "Features/MenuBar/UI/MenuBarTitleImage.h"
#include "Platform/Desktop/Fake/FakeStatusItem.h"
#include "Shell/Contributions.h"
#include "UI/StatusMenu/MenuBarController.h"

#include <gtest/gtest.h>

namespace {

using Core::MenuBarModule;
using Features::MenuBar::MenuBarService;
using Features::MenuBar::MenuBarSnapshot;
using Features::MenuBar::MenuBarTitleImage;
using Features::MenuBar::MenuBarTitlePresenter;

TEST(MenuBarTitlePresenter, PaintsTheReadoutsBesideTheGlyphForScreenshots)
{
    Platform::Fake::FakeStatusItem item;
    Shell::Contributions contributions;
    UI::MenuBarController controller(item, contributions, {});
    const int glyphOnly = item.icon.availableSizes().value(0).width();

    MenuBarService service({MenuBarModule::cpu, MenuBarModule::memory, MenuBarModule::battery}, {},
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

    const QImage image = item.icon.pixmap(item.icon.availableSizes().value(0)).toImage();
    EXPECT_GT(image.width(), glyphOnly + 100);
    EXPECT_TRUE(item.toolTip.contains(QStringLiteral("CPU: 37%")));
    EXPECT_TRUE(item.toolTip.contains(QStringLiteral("Battery: 82%  On battery")));
    EXPECT_EQ(MenuBarTitlePresenter::freshLines(service).size(), 3);
    if (const QString folder = qEnvironmentVariable("TESSARY_SCREENSHOTS"); !folder.isEmpty())
        image.scaled(image.size() * 4).save(folder + QStringLiteral("/tray-readouts.png"));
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
    EXPECT_TRUE(MenuBarTitleImage::strip({}, 18, Qt::black).isNull());
}

} // namespace
