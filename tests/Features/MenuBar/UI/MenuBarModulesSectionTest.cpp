#include "Features/MenuBar/UI/MenuBarModulesSection.h"

#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/MenuBarModule.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Features/MenuBar/MenuBarModulesModel.h"
#include "Features/MenuBar/MenuBarService.h"
#include "Platform/Devices/Fake/FakeBluetoothAccessories.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using Core::MenuBarModule;
using Features::MenuBar::MenuBarModulesModel;
using Features::MenuBar::MenuBarModulesSection;

class MenuBarModulesSectionTest : public testing::Test {
protected:
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Core::SharedTick tick;
    Features::MenuBar::MenuBarService service{tick, {}, {}, [] { return Features::MenuBar::TemperatureUnit::celsius; }};
    Platform::Fake::FakeBluetoothAccessories accessories;
    Features::Bluetooth::BluetoothBatteryService bluetooth{tick, accessories, folder.filePath(QStringLiteral("levels.json"))};
    MenuBarModulesModel model{defaults, service, {}};
};

TEST_F(MenuBarModulesSectionTest, RowsFollowTheModel)
{
    MenuBarModulesSection section(model, bluetooth);
    EXPECT_EQ(section.rows()->count(), 16);
    EXPECT_FALSE(section.graphSwitch()->isEnabled());
    EXPECT_TRUE(section.footer()->text().startsWith(QStringLiteral("Nothing selected")));
    const auto arrows = [&](MenuBarModule module) { return section.row(module)->findChildren<QToolButton*>(); };
    EXPECT_FALSE(arrows(MenuBarModule::cpu).value(0)->isEnabled());
    EXPECT_TRUE(arrows(MenuBarModule::cpu).value(1)->isEnabled());
    EXPECT_FALSE(arrows(MenuBarModule::power).value(1)->isEnabled());
    EXPECT_EQ(section.row(MenuBarModule::memory)->findChild<QComboBox*>(), nullptr);

    model.toggleModule(MenuBarModule::memory, true);
    EXPECT_TRUE(section.graphSwitch()->isEnabled());
    ASSERT_NE(section.row(MenuBarModule::memory)->findChild<QComboBox*>(), nullptr);
    EXPECT_EQ(section.row(MenuBarModule::memory)->findChild<QComboBox*>()->count(), 3);
    EXPECT_TRUE(section.footer()->text().startsWith(QStringLiteral("About 38 pixels of figures for 1 figure")));

    model.toggleModule(MenuBarModule::memory, false);
    EXPECT_EQ(section.row(MenuBarModule::memory)->findChild<QComboBox*>(), nullptr);
}

// Pictures for `make screenshots`; what the section shows is tested above.
TEST_F(MenuBarModulesSectionTest, RendersOffscreenForScreenshots)
{
    if (qEnvironmentVariable("TESSARY_SCREENSHOTS").isEmpty())
        GTEST_SKIP() << "Pictures are made by make screenshots.";
    model.toggleModule(MenuBarModule::cpu, true);
    model.toggleModule(MenuBarModule::network, true);
    model.toggleModule(MenuBarModule::peripheralBattery, true);
    MenuBarModulesSection section(model, bluetooth);
    const QImage image = shownPicture(section, {620, 760}, QStringLiteral("readout-settings.png"));
    EXPECT_EQ(image.width(), 620);
}

} // namespace
