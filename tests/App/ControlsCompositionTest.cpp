#include "App/Composition.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Support/ControlRows.h"
#include "Support/ShownPicture.h"
#include "Support/TemporaryHome.h"
#include "UI/Controls/ControlsView.h"
#include "UI/Settings/SettingsWindowController.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace {

} // namespace

// The built application's switches, each from its own feature: the pane
// lists them all, the panel's section too, and its tile counts what is on.
TEST(ControlsComposition, ThePaneAndThePanelSectionShowEveryFeaturesSwitches)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    fakes.permissions().permissionProbe().accessibilityTrusted = false;
    App::Composition composition(fakes);
    const Shell::Contributions& contributions = composition.contributions();

    const QList<Shell::ControlGroup> groups = Shell::ControlCatalogue(contributions).groups(true);
    QStringList ids;
    for (const Shell::ControlGroup& group : groups) {
        for (const Shell::Control& control : group.controls)
            ids.append(control.id);
    }
    EXPECT_EQ(ids, (QStringList{"windows.maximise", "windows.quitOnClose", "switcher", "dockPreviews", "shelf", "files.leftovers", "files.diskImageOffer", "clipboard.history", "clipboard.plainText", "clipboard.autoClear",
                                "clipboard.clearOnSleep", "clipboard.cleanURLs", "clipboard.retention", "snippets", "keyboardCleaning",
                                "keyboard.inputSourceBadge", "radialMenu",
                                "keys.debounce", "keys.superKey", "keys.quitProtection",
                                "keys.dockClicks", "mouse.invertScroll", "mouse.linearScroll",
                                "mouse.smoothScroll", "mouse.acceleration", "mouse.sideButtons", "mouse.middleClick",
                                "mouse.buttonShortcuts", "mouse.clickFilter", "mouse.all", "sound.cycleOutput", "sound.headphoneGuard", "sound.priority",
                                "sound.boost", "commandPalette", "launchAtLogin", "presentation", "menuBarSections", "automation", "sensors", "keepAwake", "hub", "notchHub", "waterReminder", "recentNotifications",
                                "wallpaperShuffle", "alert.battery.low", "alert.disk.free", "alert.memory.pressure", "alert.cpu.high",
                                "alert.temperature.high", "alert.bluetooth.low"}));

    const Shell::Contributions::SettingsPane* pane = contributions.settingsPane(Shell::SettingsPane::controls);
    ASSERT_TRUE(pane && pane->make);
    std::unique_ptr<QWidget> paneView(pane->make());
    auto* controls = qobject_cast<UI::ControlsView*>(paneView.get());
    ASSERT_TRUE(controls);
    const int on = Shell::ControlCatalogue::enabledCount(groups);
    EXPECT_TRUE(controls->summary()->text().startsWith(QStringLiteral("%1 of 52 switched on.").arg(on))) << controls->summary()->text().toStdString();
    EXPECT_TRUE(paneView->findChild<QWidget*>(QStringLiteral("quickActionsCard"))) << "the quick actions open the list";
    shownPicture(*paneView, {560, 1500}, QStringLiteral("controls-pane.png"));

    const Shell::Contributions::PanelSection* section = contributions.panelSection(Core::PanelSection::controls);
    ASSERT_TRUE(section && section->make && section->tile);
    std::unique_ptr<QWidget> sectionView(section->make());
    EXPECT_TRUE(sectionView->findChild<QWidget*>(QStringLiteral("quickActionsCard")));
    shownPicture(*sectionView, {360, 1400}, QStringLiteral("controls-panel-section.png"));
    // Without the login switch, which only the view shows.
    const int onOutsideTheView = Shell::ControlCatalogue::enabledCount(Shell::ControlCatalogue(contributions).groups(false));
    EXPECT_EQ(section->tile().status,
              onOutsideTheView == 1 ? QStringLiteral("1 switch on") : QStringLiteral("%1 switches on").arg(onOutsideTheView));
}

// The palette offers every switch but the login one and "Any input changes".
TEST(ControlsComposition, ThePaletteOffersTheSwitchesItMay)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    auto* palette = composition.feature<Features::Palette::PaletteFeature>();
    ASSERT_TRUE(palette);
    QStringList controlRows;
    for (const Shell::Action& row : palette->catalogue().all({})) {
        if (row.id().startsWith(QLatin1String("control.")))
            controlRows.append(row.id());
    }
    EXPECT_TRUE(controlRows.contains(QStringLiteral("control.sensors")));
    EXPECT_TRUE(controlRows.contains(QStringLiteral("control.clipboard.retention")));
    EXPECT_FALSE(controlRows.contains(QStringLiteral("control.launchAtLogin")));
    EXPECT_FALSE(controlRows.contains(QStringLiteral("control.mouse.all")));
}

// Typing "app switcher" lists the switch itself first, whatever it needs;
// Return on it, while it needs a shortcut, opens the pane that records one.
TEST(ControlsComposition, TheAppSwitcherRowLeadsWhereItsShortcutIsGiven)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    auto& palette = composition.feature<Features::Palette::PaletteFeature>()->controller();
    palette.show();
    palette.typeQuery(QStringLiteral("app switcher"));
    const QList<Shell::Action> rows = palette.model().results();
    ASSERT_FALSE(rows.isEmpty());
    const Shell::Action& first = rows.first();
    EXPECT_EQ(first.id(), QStringLiteral("control.switcher"));
    EXPECT_EQ(first.requirement(), QStringLiteral("Needs a shortcut"));
    EXPECT_EQ(first.subtitle(), QStringLiteral("Off. Return opens Apps and Task Bar settings"));
    palette.handleKey(Features::Palette::PaletteKey{Qt::Key_Return});
    EXPECT_FALSE(palette.isShowing());
    EXPECT_EQ(composition.settingsWindow().currentPane(), QStringLiteral("appsAndDock"));
    ASSERT_TRUE(composition.settingsWindow().window());
    EXPECT_TRUE(composition.settingsWindow().window()->isVisible());
}

