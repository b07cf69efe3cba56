#include "Features/MenuBarSections/MenuBarSectionsControl.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/MenuBarSections/MenuBarSectionsService.h"
#include "Features/MenuBarSections/MenuBarSectionsSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/ControlRows.h"

#include <gtest/gtest.h>

using Features::MenuBarSections::MenuBarSectionsControl;

// The tray orders its own icons here: the switch says so, and it can still
// be switched off.
TEST(MenuBarSectionsControl, SaysWhyTheTrayCannotHideIconsAndReconciles)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    int reconciles = 0;
    const Shell::Control control = MenuBarSectionsControl::make(defaults.rules(), [&] { ++reconciles; });
    EXPECT_EQ(rowOf(control),
              (ControlRow{"menuBarSections", "Hide tray icons",
                          "A divider in the tray; icons dragged behind it stay hidden until the arrow is clicked.",
                          "menubar.rectangle"}));
    EXPECT_EQ(control.requirement, Features::MenuBarSections::MenuBarSectionsService::unavailableReason());
    EXPECT_FALSE(control.isOn());
    control.setOn(true);
    EXPECT_TRUE(defaults.rules().read(Features::MenuBarSections::MenuBarSectionsSettings::enabled));
    control.setOn(false);
    EXPECT_FALSE(control.isOn());
    EXPECT_EQ(reconciles, 2);
}
