#include "Features/Sound/UI/SoundSettingsSections.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Sound/SoundSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "UI/Settings/SettingsGroup.h"
#include "UI/Settings/SettingsSlider.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QSlider>

#include <gtest/gtest.h>

#include <memory>

using Features::Sound::SoundSettings;
using Features::Sound::SoundSettingsSections;

TEST(SoundSettingsSections, TheGuardLevelReadsAsAPercentageOrMuted)
{
    const std::pair<double, QString> cases[] = {{0, QStringLiteral("Muted")},   {0.005, QStringLiteral("Muted")},
                                                {0.05, QStringLiteral("5%")},   {0.2, QStringLiteral("20%")},
                                                {0.125, QStringLiteral("13%")}, {0.5, QStringLiteral("50%")}};
    for (const auto& [level, text] : cases)
        EXPECT_EQ(SoundSettingsSections::level(level), text) << level;
}

TEST(SoundSettingsSections, TheGuardsLevelShowsOnlyWhileItIsOnAndIsSavedWithinItsRange)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    int applied = 0;
    const SoundSettingsSections::Actions actions{defaults.rules(), [&applied] { ++applied; }, {}};
    store.setObject(QStringLiteral("mixer.headphoneGuard.level"), Platform::PropertyListValue(0.8));
    const std::unique_ptr<UI::SettingsGroup> section(SoundSettingsSections::headphones(actions));
    auto* down = section->findChild<UI::SettingsSlider*>();
    ASSERT_TRUE(down);
    EXPECT_FALSE(section->form()->isRowVisible(down));
    EXPECT_EQ(down->caption(), QStringLiteral("50%")) << "0.8 is held at half";

    section->findChild<QCheckBox*>()->setChecked(true);
    EXPECT_TRUE(section->form()->isRowVisible(down));
    EXPECT_TRUE(defaults.rules().read(SoundSettings::Declared::headphoneGuardEnabled));
    EXPECT_EQ(applied, 1);
    down->slider()->setValue(0);
    EXPECT_EQ(down->caption(), QStringLiteral("Muted"));
    EXPECT_EQ(store.object(QStringLiteral("mixer.headphoneGuard.level"))->toReal(), 0.0);
    down->slider()->setValue(1);
    EXPECT_EQ(down->caption(), QStringLiteral("5%"));
}

TEST(SoundSettingsSections, SwitchingBoostOffCapsTheAppsAndSwitchingItOnOnlySaves)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    int capped = 0;
    const std::unique_ptr<UI::SettingsGroup> section(
        SoundSettingsSections::mixer({defaults.rules(), {}, [&capped] { ++capped; }}));
    auto* boost = section->findChild<QCheckBox*>();
    EXPECT_FALSE(boost->isChecked());
    boost->setChecked(true);
    EXPECT_TRUE(defaults.rules().read(SoundSettings::Declared::allowsBoost));
    EXPECT_EQ(capped, 0);
    boost->setChecked(false);
    EXPECT_EQ(capped, 1);
}
