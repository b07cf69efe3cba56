#include "App/AppDelegate.h"
#include "App/Composition.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsKeys.h"
#include "Platform/Settings/SettingsValue.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Features/QuickActions/QuickAction.h"
#include "Features/QuickActions/QuickActionService.h"
#include "Features/QuickActions/UI/QuickActionsCard.h"
#include "Features/QuickActions/UI/QuickActionsFeature.h"
#include "Features/WhatsNew/WhatsNewSettings.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/StatusItem.h"
#include "Platform/LinuxBackends.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Support/DisplayProcess.h"
#include "Support/DrawnColours.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"
#include "Support/ShownOnScreen.h"
#include "Support/ShownPicture.h"
#include "Support/TemporaryHome.h"
#include "Support/TrayDesktop.h"
#include "UI/Kit/KeyablePanel.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"

#include <QAbstractButton>
#include <QPointer>

#include <gtest/gtest.h>

#include <limits>

namespace {

const char* const quickDesktopVariable = "TESSARY_QUICK_ACTIONS_DESKTOP_DISPLAY";
const QString notHere = QStringLiteral("Not available on this computer");

} // namespace

// Under openbox with trayer, as a person starts it: the application on its
// Linux backends, with no desktop named in XDG_CURRENT_DESKTOP.
TEST(QuickActionsOnADesktop, UnderOpenboxWithATraySwitchesThatCannotActSayWhy)
{
    runUnderOpenboxWithTrayer(QStringLiteral("QuickActionsOnADesktopChild.SwitchesThatCannotActSayWhy"),
                              quickDesktopVariable);
}

// Dark mode is offered on no desktop that follows GNOME's colour scheme:
// its tile is off and disabled with the reason, and the palette's row
// carries the same reason as its badge. Each tile that cannot act reads its
// reason whole.
TEST(QuickActionsOnADesktopChild, SwitchesThatCannotActSayWhy)
{
    if (!DisplayProcess::isTheCopy(quickDesktopVariable))
        GTEST_SKIP() << "Runs only in the X11 process the tests above start.";
    PrivateBus session;
    REQUIRE_SERVER(session);
    PrivateBus system;
    REQUIRE_SERVER(system);
    qputenv("DBUS_SESSION_BUS_ADDRESS", session.address().toUtf8());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", system.address().toUtf8());
    qunsetenv("XDG_CURRENT_DESKTOP");
    TemporaryHome home;
    Platform::Linux::LinuxBackends backends;
    App::Composition composition(backends);
    composition.defaults().setPanelSections({{Core::PanelSection::controls, true}});
    // Past the welcome and What's New: either opens half a second after the
    // launch and takes the focus, and so closes a panel opened before it.
    composition.defaults().store().setObject(Core::SettingsKeys::welcomeCompleted, Platform::SettingsValue(true));
    composition.defaults().store().setObject(Features::WhatsNew::WhatsNewSettings::lastSeenBuildKey,
                                             Platform::SettingsValue(std::numeric_limits<qint64>::max()));
    App::AppDelegate delegate(composition.environment());
    delegate.applicationDidFinishLaunching();

    using Features::QuickActions::QuickAction;
    auto& quick = composition.feature<Features::QuickActions::QuickActionsFeature>()->service();
    EXPECT_EQ(quick.displayedRequirement(QuickAction::darkMode), notHere);
    EXPECT_FALSE(quick.states().contains(QuickAction::darkMode)) << "shown off";

    const Platform::StatusItem& icon = backends.desktop().statusItem();
    ASSERT_TRUE(eventually([&] { return icon.anchor().isValid() && !icon.anchor().isEmpty(); })) << "the icon is in the tray";
    UI::MainPanel& panel = composition.panel();
    panel.controller().show(icon.anchor(), false);
    panel.model().select(Core::PanelSection::controls);
    ASSERT_TRUE(panel.controller().panel());
    Features::QuickActions::QuickActionsCard* card =
        panel.controller().panel()->findChild<Features::QuickActions::QuickActionsCard*>();
    ASSERT_TRUE(card);
    const QList<QAbstractButton*> tiles = card->tiles();
    QPointer<QAbstractButton> dark = tiles.at(Features::QuickActions::QuickActions::shown().indexOf(QuickAction::darkMode));
    ASSERT_TRUE(eventually([&] { return dark && dark->isVisible(); }));
    EXPECT_FALSE(dark->isEnabled());
    EXPECT_EQ(dark->toolTip(), notHere);
    EXPECT_EQ(dark->accessibleName(), QStringLiteral("Switch to dark mode"));
    // What the person sees, once drawn, kept for a look.
    const QRect shown = panel.controller().panel()->frameGeometry();
    const QRect tile(dark->mapToGlobal(QPoint()) - shown.topLeft(), dark->size());
    QImage screen;
    EXPECT_TRUE(eventually([&] {
        const QImage before = screen;
        screen = ShownOnScreen::grab(shown);
        return coloursIn(screen, tile) > 4 && screen == before;
    })) << "the tile is drawn and the panel laid out";
    ASSERT_TRUE(dark && panel.controller().isVisible()) << "the panel stayed open";
    keepPicture(screen, QStringLiteral("controls-under-openbox"));
    panel.controller().hide();

    auto& palette = composition.feature<Features::Palette::PaletteFeature>()->controller();
    palette.show();
    palette.typeQuery(QStringLiteral("dark mode"));
    std::optional<QString> badge;
    bool listed = false;
    for (const Shell::Action& row : palette.model().results()) {
        if (row.id() == QStringLiteral("quick.darkMode")) {
            listed = true;
            badge = row.requirement();
        }
    }
    EXPECT_TRUE(listed);
    EXPECT_EQ(badge, notHere);
    palette.close();
    delegate.applicationWillTerminate();
}
