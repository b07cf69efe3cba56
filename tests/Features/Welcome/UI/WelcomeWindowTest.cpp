#include "Features/Welcome/UI/WelcomeFeature.h"
#include "Features/Welcome/UI/WelcomeWindowController.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Support/FeatureTestContext.h"
#include "Support/QtPrinters.h"
#include "Support/SavedScreenshot.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Features::Welcome::WelcomeFeature;
using Features::Welcome::WelcomePermission;

// The tour in a composed application on fakes, with clipboard history as a
// preset switch of a stand-in feature.
class WelcomeWindowTest : public ::testing::Test {
protected:
    WelcomeWindowTest()
    {
        features.contributions().add(Shell::Contributions::PresetSwitch{
            Shell::PresetControl::clipboardHistory, [this] { return history; }, [this](bool on) { history = on; }});
        welcome = &features.install<WelcomeFeature>(
            WelcomeFeature::Lent{.permissions = features.fakes().permissions().permissionProbe()});
    }

    Features::Welcome::WelcomeView& view() { return *welcome->window().view(); }
    bool completed() { return features.defaults().welcomeCompleted(); }

    FeatureTestContext features;
    bool history = false;
    WelcomeFeature* welcome = nullptr;
};

TEST_F(WelcomeWindowTest, APurposeAppliesItsPresetSkipsToTheShortcutAndFinishingOpensThePanel)
{
    ASSERT_TRUE(features.contributions().hubPlace(QStringLiteral("tool.welcome")));
    features.contributions().hubPlace(QStringLiteral("tool.welcome"))->open();
    QWidget* window = welcome->window().window();
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(window->size(), QSize(600, 600));
    EXPECT_FALSE(view().primaryButton()->isEnabled());
    EXPECT_FALSE(view().backButton()->isVisible());
    saveScreenshot(*window, QStringLiteral("welcome-purpose"));

    view().pick(Shell::SetupPreset::essential());
    saveScreenshot(*window, QStringLiteral("welcome-purpose-picked"));
    view().pressPrimary();
    EXPECT_EQ(view().flow().step(), 2);
    EXPECT_TRUE(history);
    QList<Core::PanelSection> on;
    for (const Core::PanelSectionPreference& entry : features.defaults().panelSections())
        if (entry.isEnabled)
            on.append(entry.section);
    EXPECT_EQ(QSet<Core::PanelSection>(on.cbegin(), on.cend()), Shell::SetupPreset::essential().sections);
    saveScreenshot(*window, QStringLiteral("welcome-shortcut"));

    view().pressBack();
    EXPECT_EQ(view().flow().step(), 0);
    view().pick(std::nullopt);
    view().pressPrimary();
    EXPECT_EQ(view().flow().step(), 1);
    saveScreenshot(*window, QStringLiteral("welcome-sections"));
    view().pressPrimary();
    EXPECT_FALSE(view().pollsPermissions());
    view().pressPrimary();
    EXPECT_EQ(view().flow().step(), 3);
    EXPECT_TRUE(view().pollsPermissions());
    // Clipboard history on and the network section on from the preset.
    EXPECT_EQ(view().shownPermissions(), (QList<WelcomePermission>{WelcomePermission::accessibility,
                                                                   WelcomePermission::wifiName}));
    EXPECT_EQ(view().primaryButton()->text(), QStringLiteral("Start Using Tessary"));
    saveScreenshot(*window, QStringLiteral("welcome-permissions"));

    EXPECT_FALSE(completed());
    view().pressPrimary();
    EXPECT_TRUE(completed());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(view().pollsPermissions());
    EXPECT_TRUE(features.context().panel.controller().isVisible());
}

TEST_F(WelcomeWindowTest, ClosingStoresCompletedOnlyAndReopeningKeepsTheStep)
{
    welcome->show();
    view().pick(std::nullopt);
    view().pressPrimary();
    welcome->window().window()->close();
    EXPECT_TRUE(completed());
    EXPECT_FALSE(features.context().panel.controller().isVisible());
    welcome->show();
    EXPECT_EQ(view().flow().step(), 1);
    EXPECT_TRUE(view().flow().isPicked(std::nullopt));
}

} // namespace
