#include "Features/NotchHub/UI/NotchHubFeature.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Input/UI/InputFeature.h"
#include "Features/KeepAwake/UI/KeepAwakeFeature.h"
#include "Features/NotchHub/NotchHubSettings.h"
#include "Features/NotchHub/UI/NotchHubController.h"
#include "Features/NotchHub/UI/NotchHubSettingsSection.h"
#include "Features/Shelf/ShelfService.h"
#include "Features/Shelf/UI/ShelfFeature.h"
#include "Features/Shelf/UI/ShelfPanel.h"
#include "Features/Shelf/UI/ShelfPanelController.h"
#include "Features/Timers/UI/TimersFeature.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/Control.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Shell/Palette/PaletteSource.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"

#include <QCheckBox>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace Features::NotchHub;

// Installed beside the features it shows: the switch, the palette's row,
// the hub's place, the launcher's follow-up and the pane each start or stop
// the pill, and quitting stops it.
TEST(NotchHubComposition, EveryWayInFollowsTheSwitch)
{
    TemporaryHome home;
    FeatureTestContext features;
    auto& shelf = features.install<Features::Shelf::ShelfFeature>(features.fakes(), features.defaults());
    features.install<Features::KeepAwake::KeepAwakeFeature>(features.fakes(), features.defaults());
    features.install<Features::Timers::TimersFeature>(features.fakes(), features.defaults());
    features.install<Features::Input::InputFeature>(features.fakes(), features.core(), features.defaults());
    auto& notch = features.install<NotchHubFeature>(features.fakes(), features.defaults());
    Shell::Contributions& contributions = features.contributions();
    Core::SettingsRules& rules = features.defaults().rules();
    NotchHubController& controller = notch.controller();

    std::optional<Shell::Control> control;
    for (const Shell::ControlGroup& group : Shell::ControlCatalogue(contributions).groups(false))
        for (const Shell::Control& each : group.controls)
            if (each.id == QStringLiteral("notchHub"))
                control = each;
    ASSERT_TRUE(control);
    EXPECT_FALSE(control->inPalette);
    control->setOn(true);
    EXPECT_TRUE(rules.read(NotchHubSettings::enabled));
    EXPECT_TRUE(controller.isRunning());
    EXPECT_TRUE(features.hud().island);

    // The palette's row.
    Shell::PaletteSource* source = nullptr;
    for (const Shell::Contributions::PaletteRows& rows : contributions.paletteRows())
        if (rows.slot == Shell::PaletteSlot::notchHub)
            source = rows.source;
    ASSERT_TRUE(source);
    const QList<Shell::Action> rows = source->rows({});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().title(), QStringLiteral("Hide the notch hub"));
    rows.first().run()();
    EXPECT_FALSE(controller.isRunning());

    // The hub's place: the hub flips the key, the feature applies it.
    const Shell::Contributions::HubPlace* place = contributions.hubPlace(QStringLiteral("tool.notchHub"));
    ASSERT_TRUE(place && place->open);
    rules.write(NotchHubSettings::enabled, true);
    place->open();
    EXPECT_TRUE(controller.isRunning());

    // The pill's Shelf chip opens the Shelf's panel, and a file dropped on
    // the pill goes onto the Shelf.
    controller.model().onOpenShelf();
    ASSERT_TRUE(shelf.panel().panel());
    EXPECT_TRUE(shelf.panel().panel()->isVisible());
    const QString dropped = home.path() + QStringLiteral("/dropped.txt");
    QFile file(dropped);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(dropped)});
    EXPECT_EQ(controller.acceptDrop(drop), 1);
    EXPECT_TRUE(eventually([&shelf] { return shelf.service().items().size() == 1; }));

    // The pane's first switch; its footer says how the pill was kept above.
    const Shell::Contributions::SettingsPane* pane = contributions.settingsPane(Shell::SettingsPane::notchHub);
    ASSERT_TRUE(pane && pane->make);
    EXPECT_EQ(pane->title(), QStringLiteral("Notch Hub"));
    std::unique_ptr<QWidget> view(pane->make());
    auto* section = qobject_cast<NotchHubSettingsSection*>(view.get());
    ASSERT_TRUE(section);
    EXPECT_TRUE(section->enabledSwitch()->isChecked());
    section->enabledSwitch()->setChecked(false);
    EXPECT_FALSE(controller.isRunning());

    // The launcher's follow-up applies the stored switch.
    rules.write(NotchHubSettings::enabled, true);
    features.context().launcher.reconcile();
    EXPECT_TRUE(controller.isRunning());

    for (const Shell::Contributions::Teardown& step : contributions.teardownSteps())
        if (step.step == Shell::TeardownStep::stopAutomationAndOverlays)
            step.run();
    EXPECT_FALSE(controller.isRunning());
    EXPECT_FALSE(features.hud().island);
}
