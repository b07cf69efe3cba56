#include "Features/Uninstaller/UI/TrashLeftoverSettingSection.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Uninstaller/UninstallerSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QCheckBox>

#include <gtest/gtest.h>

using Features::Uninstaller::TrashLeftoverSettingSection;

TEST(TrashLeftoverSettingSection, TheSwitchStartsTheWatchAndTheNoteFollowsWhetherTheTrashReads)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    int reconciled = 0;
    bool readable = false;
    TrashLeftoverSettingSection section({.rules = defaults.rules(),
                                         .reconcile = [&reconciled] { ++reconciled; },
                                         .canReadTrash = [&readable] { return readable; }});
    EXPECT_FALSE(section.offerSwitch()->isChecked());
    EXPECT_FALSE(section.note()->isVisibleTo(&section));
    EXPECT_EQ(section.footerText(), TrashLeftoverSettingSection::footer(false, false));
    EXPECT_FALSE(section.footerText().contains(QStringLiteral("seen")));

    section.offerSwitch()->setChecked(true);
    EXPECT_TRUE(defaults.rules().read(Features::Uninstaller::UninstallerSettings::offersOnTrash));
    EXPECT_EQ(reconciled, 1);
    EXPECT_TRUE(section.note()->isVisibleTo(&section));
    EXPECT_TRUE(section.footerText().endsWith(QStringLiteral("seen only where the Trash can be read.")));

    // Read again when the section comes into view.
    readable = true;
    section.show();
    EXPECT_FALSE(section.note()->isVisibleTo(&section));
    EXPECT_TRUE(section.footerText().endsWith(QStringLiteral("Apps thrown away from anywhere else are seen too.")));

    section.offerSwitch()->setChecked(false);
    EXPECT_EQ(reconciled, 2);
    EXPECT_EQ(section.footerText(), TrashLeftoverSettingSection::footer(false, true));
}
