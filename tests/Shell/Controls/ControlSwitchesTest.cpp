#include "Shell/Controls/ControlSwitches.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/JsonRecords.h"
#include "Core/Settings/Rules.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Input/HotKeys/HotKeyModifiers.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlRequirement.h"

#include <gtest/gtest.h>

using Shell::ControlSwitches;
using Shell::SettingsPane;

namespace {

const Core::GlobalShortcut superK{40, Platform::HotKeyModifiers::cmdKey, QStringLiteral("k")};
const QString shelfKey = QStringLiteral("shelf.shortcut");
const QString shelfOwner = QStringLiteral("shelfShortcut");

// The settings and a registry with one owner that binds what is stored.
struct ShortcutRig {
    ShortcutRig()
        : center(backend)
        , registry(center)
    {
        contributions.add(Shell::Contributions::ShortcutOwner{shelfOwner, [this] {
            ++registrations;
            registry.release(shelfOwner);
            if (const auto shortcut = defaults.shortcut(shelfKey))
                registry.registerShortcut(*shortcut, shelfOwner, [] {});
        }});
    }

    Shell::Control make(bool needsAccessibility = false, bool trusted = true, bool reportsTaken = false)
    {
        return ControlSwitches::shortcut({QStringLiteral("shelf"), QStringLiteral("Shelf"), {}, {}},
                                         {defaults, contributions, registry, shelfKey, shelfOwner, SettingsPane::shelf,
                                          needsAccessibility, trusted, reportsTaken});
    }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeHotKeyBackend backend;
    Core::HotKeyCenter center;
    Core::ShortcutRegistry registry;
    Shell::Contributions contributions;
    int registrations = 0;
};

} // namespace

// A shortcut switch's requirement and fix pane, by what is stored and
// whether Accessibility is needed and granted.
TEST(ControlSwitches, AShortcutSwitchSaysWhatStopsIt)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> stored; // JSON, or bytes that do not decode
        bool needsAccessibility;
        bool trusted;
        std::optional<QString> requirement;
        std::optional<SettingsPane> fixPane;
        bool on;
    };
    const QByteArray recorded = Core::JsonRecords::encode(superK);
    const QString needsShortcut = Shell::ControlRequirement::needsShortcut();
    const QString needsAccess = Shell::ControlRequirement::needsAccessibility();
    const Case cases[] = {
        {"none stored", std::nullopt, false, true, needsShortcut, SettingsPane::shelf, false},
        {"undecodable", QByteArray("{not json"), false, true, needsShortcut, SettingsPane::shelf, false},
        {"stored", recorded, false, true, std::nullopt, std::nullopt, true},
        {"Accessibility missing: no pane", std::nullopt, true, false, needsAccess, std::nullopt, false},
        {"Accessibility missing while set", recorded, true, false, needsAccess, std::nullopt, true},
        {"Accessibility granted, none stored", std::nullopt, true, true, needsShortcut, SettingsPane::shelf, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShortcutRig rig;
        if (c.stored)
            rig.defaults.rules().setData(shelfKey, *c.stored);
        const Shell::Control control = rig.make(c.needsAccessibility, c.trusted);
        EXPECT_EQ(control.requirement, c.requirement);
        EXPECT_EQ(control.fixPane, c.fixPane);
        EXPECT_EQ(control.isOn(), c.on);
    }
}

TEST(ControlSwitches, AShortcutSwitchOnlySwitchesOffAndRegistersAgain)
{
    ShortcutRig rig;
    Shell::Control control = rig.make();
    control.setOn(true);
    EXPECT_FALSE(control.isOn());
    EXPECT_EQ(rig.registrations, 0);

    rig.defaults.setShortcut(superK, shelfKey);
    EXPECT_TRUE(control.isOn());
    control.setOn(false);
    EXPECT_FALSE(rig.store.object(shelfKey));
    EXPECT_EQ(rig.registrations, 1);
    EXPECT_FALSE(control.isOn());
}

TEST(ControlSwitches, AStoredShortcutItsOwnerCouldNotBindIsTaken)
{
    ShortcutRig rig;
    rig.defaults.setShortcut(superK, shelfKey);
    // Never registered: not live.
    EXPECT_EQ(rig.make(false, true, true).requirement, Shell::ControlRequirement::shortcutTaken());
    rig.make().setOn(false);
    rig.defaults.setShortcut(superK, shelfKey);
    rig.contributions.shortcutOwners().first().registerShortcuts();
    EXPECT_EQ(rig.make(false, true, true).requirement, std::nullopt);
}

TEST(ControlSwitches, ASettingsSwitchWritesItsKeyThenApplies)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    const Core::Setting<bool> setting{QStringLiteral("feature.enabled"), true, Core::Rules::switchValue()};
    QList<bool> applied;
    Shell::Control control = ControlSwitches::settings(
        {QStringLiteral("feature"), {}, {}, {}},
        {defaults.rules(), setting, [&](bool on) {
             applied.append(on);
             EXPECT_EQ(defaults.rules().read(setting), on) << "applied after the write";
         }});
    // The declared default holds while nothing is stored.
    EXPECT_TRUE(control.isOn());
    control.setOn(false);
    control.setOn(true);
    EXPECT_EQ(applied, (QList<bool>{false, true}));
    EXPECT_EQ(control.requirement, std::nullopt);
}

// An input switch is saved even without its permission, which it then
// offers, and reconciled; a rebuilt switch then shows the requirement.
TEST(ControlSwitches, AnInputSwitchIsSavedOffersThePermissionAndSaysWhatIsMissing)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    const Core::Setting<bool> setting{QStringLiteral("input.sideButtons"), false, Core::Rules::switchValue()};
    bool permitted = false;
    QStringList calls;
    const auto make = [&](std::optional<QString> unavailable = std::nullopt) {
        return ControlSwitches::input({QStringLiteral("mouse.sideButtons"), {}, {}, {}},
                                      {defaults.rules(), setting, [&] { return permitted; },
                                       [&] { calls.append(QStringLiteral("offer")); },
                                       [&] { calls.append(QStringLiteral("reconcile")); }, std::move(unavailable)});
    };
    // Off: nothing to say yet.
    EXPECT_EQ(make().requirement, std::nullopt);
    make().setOn(true);
    EXPECT_TRUE(defaults.rules().read(setting));
    EXPECT_EQ(calls, (QStringList{"offer", "reconcile"}));
    EXPECT_EQ(make().requirement, Shell::ControlRequirement::needsAccessibility());
    // What the computer lacks comes first.
    EXPECT_EQ(make(Shell::ControlRequirement::notAvailable()).requirement,
              QStringLiteral("Not available on this computer"));

    permitted = true;
    calls.clear();
    EXPECT_EQ(make().requirement, std::nullopt);
    make().setOn(false);
    make().setOn(true);
    EXPECT_EQ(calls, (QStringList{"reconcile", "reconcile"}));
}
