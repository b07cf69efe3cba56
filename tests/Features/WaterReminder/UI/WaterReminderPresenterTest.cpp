#include "Features/WaterReminder/UI/WaterReminderPresenter.h"

#include "Features/WaterReminder/UI/WaterCharacterAccessible.h"
#include "Features/WaterReminder/UI/WaterCharacterView.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>

#include <gtest/gtest.h>

using namespace Features::WaterReminder;

namespace {

struct PresenterRig {
    bool reduced = false;
    QRectF visible{0, 0, 1440, 870};
    QStringList announced;
    int drank = 0;
    QList<int> snoozed;
    int settings = 0;
    Platform::Fake::FakeOwnWindows windows;
    WaterReminderPresenter presenter{{
        .windows = windows,
        .reducesMotion = [this] { return reduced; },
        .visibleFrame = [this] { return visible; },
        .announce = [this](const QString& text) { announced.append(text); },
        .seeThrough = [] { return true; },
    }};

    PresenterRig()
    {
        presenter.onDrank = [this] { ++drank; };
        presenter.onSnooze = [this](int minutes) { snoozed.append(minutes); };
        presenter.onOpenSettings = [this] { ++settings; };
    }

    void run(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += 0.1)
            presenter.advance(std::min(0.1, seconds - t));
    }
};

} // namespace

TEST(WaterReminderPresenter, PlaysOnceWalksAcrossAndGoesAway)
{
    PresenterRig rig;
    rig.presenter.play(false);
    QWidget* panel = rig.presenter.panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(rig.presenter.frameTimerRuns());
    EXPECT_EQ(panel->geometry(), QRect(-112, 740, 112, 130));
    rig.presenter.play(true);
    EXPECT_EQ(rig.presenter.panel(), panel);
    EXPECT_EQ(rig.announced, QStringList{QStringLiteral("Time for water")});
    EXPECT_FALSE(rig.presenter.isPreview());
    EXPECT_DOUBLE_EQ(rig.presenter.performance().duration(), 14);
    // A long stall moves the figure by at most a tenth of a second.
    rig.presenter.advance(5);
    EXPECT_NEAR(rig.presenter.performance().elapsed(), 0.1, 1e-12);
    rig.run(7);
    EXPECT_EQ(rig.presenter.panel()->size(), QSize(132, 160));
    rig.run(7);
    EXPECT_FALSE(rig.presenter.isShowing());
    EXPECT_FALSE(rig.presenter.frameTimerRuns());
}

TEST(WaterReminderPresenter, PreviewsCallOnlyTheSettings)
{
    PresenterRig rig;
    rig.presenter.play(true);
    rig.presenter.click();
    EXPECT_EQ(rig.drank, 0);
    EXPECT_EQ(rig.presenter.performance().stage(), WaterPerformance::Stage::leaving);
    EXPECT_TRUE(rig.presenter.performance().celebrates());
    rig.presenter.menuSnooze();
    EXPECT_TRUE(rig.snoozed.isEmpty());
    rig.presenter.menuSettings();
    EXPECT_EQ(rig.settings, 1);
    rig.presenter.dismiss();

    rig.presenter.play(false);
    rig.presenter.menuSnooze();
    EXPECT_EQ(rig.snoozed, QList<int>{15});
    EXPECT_FALSE(rig.presenter.performance().celebrates());
    rig.presenter.click();
    EXPECT_EQ(rig.drank, 0) << "a click while leaving changes nothing";
    rig.presenter.dismiss();
    rig.presenter.play(false);
    rig.presenter.click();
    EXPECT_EQ(rig.drank, 1);
}

TEST(WaterReminderPresenter, AnOpenMenuHoldsTheTimelineStill)
{
    PresenterRig rig;
    rig.presenter.play(false);
    rig.run(2);
    std::unique_ptr<QMenu> menu(rig.presenter.makeMenu());
    QStringList items;
    for (QAction* action : menu->actions())
        items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items, (QStringList{QStringLiteral("Drank"), QStringLiteral("Not Now"), QStringLiteral("Snooze 15 Minutes"),
                                  QStringLiteral("-"), QStringLiteral("Water Reminder Settings…")}));
    rig.presenter.menuWillOpen();
    const WaterCharacterPose held = rig.presenter.pose();
    rig.run(1);
    EXPECT_EQ(rig.presenter.pose(), held);
    rig.presenter.menuDidClose();
    rig.run(1);
    EXPECT_NEAR(rig.presenter.performance().elapsed(), 3, 1e-9);
}

TEST(WaterReminderPresenter, CalmWithReduceMotionAndFadesInPlace)
{
    PresenterRig rig;
    rig.reduced = true;
    rig.visible = QRectF(0, 0, 3440, 1400);
    rig.presenter.play(false);
    EXPECT_DOUBLE_EQ(rig.presenter.performance().duration(), 6);
    rig.run(3);
    const QRect standing = rig.presenter.panel()->geometry();
    rig.presenter.menuNotNow();
    rig.run(0.2);
    // Where it stands: the same middle and bottom, the bubble gone.
    EXPECT_EQ(rig.presenter.panel()->geometry().center().x(), standing.center().x());
    EXPECT_EQ(rig.presenter.panel()->geometry().bottom(), standing.bottom());
    rig.run(0.3);
    EXPECT_FALSE(rig.presenter.isShowing());
}

TEST(WaterReminderPresenter, TheFigureIsAButtonWithDrankAndDismiss)
{
    PresenterRig rig;
    rig.presenter.play(false);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(rig.presenter.view());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Time for water"));
    EXPECT_EQ(button->text(QAccessible::Help), QStringLiteral("A reminder to drink water. Press to say you drank."));
    QAccessibleActionInterface* actions = button->actionInterface();
    ASSERT_TRUE(actions);
    EXPECT_TRUE(actions->actionNames().contains(QStringLiteral("Drank")));
    EXPECT_TRUE(actions->actionNames().contains(QStringLiteral("Dismiss")));
    actions->doAction(QStringLiteral("Dismiss"));
    EXPECT_EQ(rig.presenter.performance().stage(), WaterPerformance::Stage::leaving);
    EXPECT_EQ(rig.drank, 0);
}
