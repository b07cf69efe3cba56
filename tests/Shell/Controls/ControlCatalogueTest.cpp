#include "Shell/Controls/ControlCatalogue.h"

#include "Shell/Contributions.h"
#include "Shell/Controls/ControlCatalogueModel.h"
#include "Shell/Controls/ControlGroupTable.h"
#include "Support/ControlRows.h"

#include <gtest/gtest.h>

#include <memory>

using Shell::Control;
using Shell::ControlCatalogue;
using Shell::Contributions;

namespace {

// A switch held in memory, counting how often it was set.
struct HeldSwitch {
    bool on = false;
    int sets = 0;
};

Control heldControl(const QString& id, const std::shared_ptr<HeldSwitch>& held, bool controlsViewOnly = false)
{
    Control control;
    control.id = id;
    control.title = id;
    control.controlsViewOnly = controlsViewOnly;
    control.isOn = [held] { return held->on; };
    control.setOn = [held](bool on) {
        held->on = on;
        ++held->sets;
    };
    return control;
}

void contribute(Contributions& contributions, const QString& group, int position, QList<Control> controls)
{
    contributions.add(Contributions::Control{group, position, [controls] { return controls; }});
}

QStringList idsOf(const Shell::ControlGroup& group)
{
    QStringList ids;
    for (const Control& control : group.controls)
        ids.append(control.id);
    return ids;
}

} // namespace

// Features contribute in any order; the groups keep their fixed order and
// each holds its switches by position, the login switch only when asked.
TEST(ControlCatalogue, OrdersGroupsAndSwitchesWhateverOrderTheFeaturesCameIn)
{
    Contributions contributions;
    const auto held = std::make_shared<HeldSwitch>();
    contribute(contributions, QStringLiteral("system"), 5, {heldControl(QStringLiteral("sensors"), held)});
    contribute(contributions, QStringLiteral("mouse"), 8, {heldControl(QStringLiteral("mouse.all"), held)});
    contribute(contributions, QStringLiteral("system"), 1,
               {heldControl(QStringLiteral("launchAtLogin"), held, true)});
    contribute(contributions, QStringLiteral("system"), 0, {heldControl(QStringLiteral("commandPalette"), held)});
    contribute(contributions, QStringLiteral("system"), 3, {heldControl(QStringLiteral("menuBarSections"), held)});
    contribute(contributions, QStringLiteral("nowhere"), 0, {heldControl(QStringLiteral("lost"), held)});

    const ControlCatalogue catalogue(contributions);
    const QList<Shell::ControlGroup> withoutLogin = catalogue.groups(false);
    QStringList groupIds;
    for (const Shell::ControlGroup& group : withoutLogin)
        groupIds.append(group.id);
    EXPECT_EQ(groupIds, (QStringList{"windows", "switcher", "files", "clipboard", "text", "keys", "mouse", "sound",
                                     "system", "alerts"}));
    EXPECT_EQ(idsOf(withoutLogin[8]), (QStringList{"commandPalette", "menuBarSections", "sensors"}));
    EXPECT_EQ(findControl(withoutLogin, QStringLiteral("lost")), nullptr);

    const QList<Shell::ControlGroup> withLogin = catalogue.groups(true);
    EXPECT_EQ(idsOf(withLogin[8]), (QStringList{"commandPalette", "launchAtLogin", "menuBarSections", "sensors"}));
    // The only difference is that one switch.
    EXPECT_EQ(ControlCatalogue::switchCount(withLogin), ControlCatalogue::switchCount(withoutLogin) + 1);
}

TEST(ControlCatalogue, CountsWhatIsOnPerGroup)
{
    Contributions contributions;
    QList<std::shared_ptr<HeldSwitch>> switches;
    QList<Control> controls;
    for (int index = 0; index < 6; ++index) {
        switches.append(std::make_shared<HeldSwitch>());
        controls.append(heldControl(QStringLiteral("clipboard.%1").arg(index), switches.last()));
    }
    contribute(contributions, QStringLiteral("clipboard"), 0, controls);
    const ControlCatalogue catalogue(contributions);

    // No feature brought an alert: the group is there, empty, 0/0.
    const QList<Shell::ControlGroup> groups = catalogue.groups(false);
    EXPECT_EQ(findGroup(groups, QStringLiteral("alerts"))->countLabel(), QStringLiteral("0/0"));
    const Shell::ControlGroup& clipboard = *findGroup(groups, QStringLiteral("clipboard"));
    EXPECT_EQ(clipboard.enabledCount(), 0);
    EXPECT_EQ(clipboard.countLabel(), QStringLiteral("0/6"));
    for (int index : {0, 2, 5})
        switches[index]->on = true;
    EXPECT_EQ(clipboard.countLabel(), QStringLiteral("3/6"));
}

TEST(ControlCatalogue, GroupHeadingsSayTheirPlacesInLinuxWords)
{
    const QList<Shell::ControlGroupTable::Entry>& table = Shell::ControlGroupTable::entries();
    ASSERT_EQ(table.size(), 10);
    EXPECT_EQ(table[1].title, QStringLiteral("App switcher and task bar"));
    EXPECT_EQ(table[4].id, QStringLiteral("text"));
    EXPECT_EQ(table[5].id, QStringLiteral("keys"));
}

// A toggle sets the switch and builds the list again, so switches that move
// with it and requirements read at build show afresh; the footer counts all.
TEST(ControlCatalogueModel, RebuildsAfterEachToggleAndSaysHowManyAreOn)
{
    Contributions contributions;
    const auto first = std::make_shared<HeldSwitch>();
    const auto second = std::make_shared<HeldSwitch>();
    contribute(contributions, QStringLiteral("windows"), 0,
               {heldControl(QStringLiteral("a"), first), heldControl(QStringLiteral("b"), second)});
    int builds = 0;
    Shell::ControlCatalogueModel model([&] {
        ++builds;
        return ControlCatalogue(contributions).groups(true);
    });
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Shell::ControlCatalogueModel::summary(model.groups()),
              QStringLiteral("0 of 2 switched on. Anything that needs a permission or a shortcut says so rather than "
                             "failing quietly."));

    int rebuilt = 0;
    QObject::connect(&model, &Shell::ControlCatalogueModel::rebuilt, [&] { ++rebuilt; });
    model.set(QStringLiteral("b"), true);
    EXPECT_TRUE(second->on);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(Shell::ControlCatalogueModel::summary(model.groups()).startsWith(QStringLiteral("1 of 2 ")));

    // A switch the list no longer has changes nothing.
    model.set(QStringLiteral("gone"), true);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(first->sets, 0);
}
