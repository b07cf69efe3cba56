#include "Platform/Desktop/Fake/FakeStatusItem.h"
#include "Shell/Contributions.h"
#include "UI/StatusMenu/MenuBarController.h"

#include <QMenu>

#include <gtest/gtest.h>

using Click = Platform::StatusItem::Click;

namespace {

QAction* itemTitled(QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

} // namespace

TEST(MenuBarController, ClickMappingFollowsTheStoredChoice)
{
    struct Case {
        std::optional<QString> stored;
        bool rightClick;
        bool showsMenu;
    } cases[] = {
        {std::nullopt, false, false}, {std::nullopt, true, true},
        {QStringLiteral("menu"), false, true}, {QStringLiteral("menu"), true, false},
        {QStringLiteral("panel"), false, false}, {QStringLiteral("panel"), true, true},
        {QStringLiteral("something else"), false, false}, {QStringLiteral("something else"), true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UI::MenuBarController::clickShowsMenu(c.rightClick, c.stored), c.showsMenu) << c.stored.value_or(QStringLiteral("(absent)")).toStdString();
}

TEST(MenuBarController, ClicksOpenThePanelOrAFreshMenu)
{
    Platform::Fake::FakeStatusItem item;
    QList<QRect> panelToggles;
    int menuBuilds = 0;
    int quits = 0;
    UI::MenuBarController::Hooks hooks;
    hooks.menuState = [&] {
        ++menuBuilds;
        return Shell::StatusMenuState{};
    };
    hooks.togglePanel = [&](const QRect& anchor) { panelToggles.append(anchor); };
    hooks.actions.insert(Shell::StatusMenuAction::quit, [&](const QVariant&) { ++quits; });
    const Shell::Contributions contributions;
    UI::MenuBarController controller(item, contributions, hooks);
    EXPECT_TRUE(item.shown);

    item.click(Click::primary);
    EXPECT_EQ(panelToggles, QList<QRect>{item.anchorRect});
    EXPECT_EQ(menuBuilds, 0);

    item.click(Click::secondary);
    ASSERT_TRUE(controller.openMenu());
    EXPECT_TRUE(controller.openMenu()->isVisible());
    controller.openMenu()->actions().last()->trigger();
    EXPECT_EQ(quits, 1);

    item.click(Click::secondary);
    EXPECT_EQ(menuBuilds, 2);
}

TEST(MenuBarController, WithoutAPanelEveryClickShowsTheMenu)
{
    Platform::Fake::FakeStatusItem item;
    const Shell::Contributions contributions;
    UI::MenuBarController controller(item, contributions, {});
    item.click(Click::primary);
    EXPECT_TRUE(controller.openMenu());
}

TEST(MenuBarController, IconChangesOnlyWhenTheAwakeStateDoes)
{
    Platform::Fake::FakeStatusItem item;
    const Shell::Contributions contributions;
    UI::MenuBarController controller(item, contributions, {});
    const int changes = item.iconChanges;
    controller.setShowsAwake(false);
    EXPECT_EQ(item.iconChanges, changes);
    controller.setShowsAwake(true);
    EXPECT_TRUE(controller.iconShowsAwake());
    EXPECT_EQ(item.iconChanges, changes + 1);
    controller.updateTitle(QStringLiteral("CPU 12%"));
    EXPECT_EQ(item.toolTip, QStringLiteral("Tessary, keeping this computer awake\nCPU 12%"));
}

TEST(MenuBarController, AContributedLineBringsItsStateAndItsAction)
{
    Platform::Fake::FakeStatusItem item;
    Shell::Contributions contributions;
    bool busy = false;
    int performed = 0;
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::emptyTrash, [&](const QVariant&) { ++performed; },
        [&](Shell::StatusMenuState& state) { state.trashBusy = busy; }});
    UI::MenuBarController controller(item, contributions, {});

    item.click(Click::secondary);
    QAction* line = itemTitled(controller.openMenu(), QStringLiteral("Empty Trash…"));
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->isEnabled());
    line->trigger();
    EXPECT_EQ(performed, 1);

    busy = true;
    item.click(Click::secondary);
    line = itemTitled(controller.openMenu(), QStringLiteral("Empty Trash…"));
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->isEnabled());
}

TEST(MenuBarController, WithoutATrayTheIconWaitsForOne)
{
    Platform::Fake::FakeStatusItem item;
    item.available = false;
    Shell::Contributions contributions;
    UI::MenuBarController controller(item, contributions, {});
    EXPECT_FALSE(item.shown);
    EXPECT_FALSE(controller.isIconShown());

    controller.trayMayHaveAppeared();
    EXPECT_FALSE(item.shown) << "a hint alone shows nothing while no tray can hold the icon";

    item.available = true;
    controller.trayMayHaveAppeared();
    EXPECT_TRUE(item.shown);
    EXPECT_TRUE(controller.isIconShown());
    EXPECT_FALSE(item.icon.isNull());
}
