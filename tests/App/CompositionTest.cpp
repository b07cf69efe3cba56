#include "App/AppDelegate.h"
#include "App/Composition.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/Eventually.h"
#include "Support/TemporaryHome.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Overlays/HUD.h"
#include "UI/Settings/SettingsWindowController.h"
#include "UI/StatusMenu/MenuBarController.h"

#include <QMainWindow>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Opens the status menu afresh and chooses the line with this title.
bool choose(App::AppDelegate& delegate, const QString& title)
{
    Platform::Fake::FakeBackends::installed().desktop().statusItem().click(Platform::StatusItem::Click::secondary);
    for (QAction* action : delegate.menuBar()->openMenu()->actions()) {
        if (action->text() == title) {
            action->trigger();
            return true;
        }
    }
    return false;
}

} // namespace

// The application as main() composes it, on the fake backends: the status
// menu reaches the windows and the features of the build.
TEST(Composition, TheStatusMenuReachesTheWindowsAndTheFeatures)
{
    TemporaryHome home;
    App::Composition composition;
    QStringList said;
    composition.hud().island = [&](const QString& text, const QString&, const QColor&) { return said.append(text), true; };
    App::AppDelegate delegate(composition.environment());
    delegate.applicationDidFinishLaunching();

    ASSERT_TRUE(choose(delegate, QStringLiteral("Empty Trash…")));
    ASSERT_TRUE(eventually([&] { return !said.isEmpty(); }));
    EXPECT_EQ(said, QStringList{QStringLiteral("The Trash is already empty")});

    ASSERT_TRUE(choose(delegate, QStringLiteral("Open Tessary Window")));
    EXPECT_EQ(composition.mainWindow().entered(), Shell::MainDestination::system);
    ASSERT_TRUE(choose(delegate, QStringLiteral("Settings…\tCtrl+,")));
    ASSERT_TRUE(composition.settingsWindow().window());
    EXPECT_TRUE(composition.settingsWindow().window()->isVisible());
    EXPECT_EQ(composition.settingsWindow().currentPane(), QStringLiteral("permissions"));
    delegate.applicationWillTerminate();
}
