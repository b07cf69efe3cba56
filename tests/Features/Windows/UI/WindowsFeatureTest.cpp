#include "Features/Windows/UI/WindowsFeature.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/Windows/WindowsSettings.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Support/ContributedSteps.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

using Features::Windows::WindowLayout;
using Features::Windows::WindowsFeature;
using Features::Windows::WindowsSettings;

// A rule applies a saved layout by its id, and the editor lists the saved
// ones by name; a layout removed since says so by the name the rule kept.
TEST(WindowsFeature, TheLayoutStepAppliesASavedLayoutByItsId)
{
    TemporaryHome home;
    FeatureTestContext features;
    const WindowLayout desk{QUuid::createUuid(), QStringLiteral("Desk"), {}};
    features.defaults().rules().write(WindowsSettings::layouts, QList<WindowLayout>{desk});
    features.install<WindowsFeature>(features.fakes(), features.defaults());
    const Shell::Contributions& contributions = features.contributions();

    EXPECT_EQ(contributedChoices(contributions, Shell::AutomationStepKind::applyLayout),
              (QList<Shell::AutomationChoice>{{desk.id.toString(QUuid::WithoutBraces), QStringLiteral("Desk")}}));
    EXPECT_TRUE(performContributedStep(contributions, Shell::AutomationStepKind::applyLayout,
                                       {.id = desk.id.toString(QUuid::WithoutBraces), .name = QStringLiteral("Desk")}));
    const Base::Result<void> gone =
        performContributedStep(contributions, Shell::AutomationStepKind::applyLayout,
                               {.id = QUuid::createUuid().toString(QUuid::WithoutBraces), .name = QStringLiteral("Old")});
    EXPECT_EQ(gone.error(), QStringLiteral("The Old layout no longer exists"));
}

// The welcome offers Accessibility once any window shortcut is stored.
TEST(WindowsFeature, AStoredWindowShortcutWantsAccessibility)
{
    TemporaryHome home;
    FeatureTestContext features;
    features.install<WindowsFeature>(features.fakes(), features.defaults());
    const auto wanted = [&features] {
        for (const Shell::Contributions::PermissionUse& use : features.contributions().permissionUses())
            if (use.permission == Core::TessaryPermission::accessibility && use.wanted())
                return true;
        return false;
    };
    EXPECT_FALSE(wanted());
    features.defaults().setShortcutMap({{QStringLiteral("leftHalf"), Core::GlobalShortcut{123, 0, QStringLiteral("←")}}},
                                       WindowsSettings::positionShortcutsKey);
    EXPECT_TRUE(wanted());
}
