#include "Features/Wallpaper/WallpaperShuffleControl.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/Wallpaper/WallpaperSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

using Features::Wallpaper::WallpaperSettings;
using Features::Wallpaper::WallpaperShuffleControl;

TEST(WallpaperShuffleControl, NamesTheIntervalAndNeedsAFolderBeforeItSwitchesOn)
{
    Platform::Fake::FakeUserDefaults settings;
    Core::SettingsRules rules{settings};
    const std::pair<qint64, int> intervals[] = {{0, 30}, {3, 5}, {1000, 240}, {45, 45}};
    for (const auto& [stored, minutes] : intervals) {
        settings.setObject(WallpaperSettings::shuffleMinutes.key, stored);
        EXPECT_EQ(WallpaperShuffleControl::make(rules, true, [] {}).summary,
                  QStringLiteral("Picks another picture from your wallpaper folder every %1 minutes.").arg(minutes));
    }
    settings.removeObject(WallpaperSettings::shuffleMinutes.key);
    EXPECT_TRUE(WallpaperShuffleControl::make(rules, true, [] {}).summary.contains(QStringLiteral("every 30 minutes")));

    EXPECT_EQ(WallpaperShuffleControl::make(rules, false, [] {}).requirement,
              QStringLiteral("Choose a wallpaper folder first"));
    int reconciled = 0;
    bool enabledWhenReconciled = false;
    const Shell::Control control = WallpaperShuffleControl::make(rules, true, [&] {
        ++reconciled;
        enabledWhenReconciled = rules.read(WallpaperSettings::shuffleEnabled);
    });
    EXPECT_EQ(control.id, QStringLiteral("wallpaperShuffle"));
    EXPECT_EQ(control.requirement, std::nullopt);
    EXPECT_FALSE(control.isOn());
    control.setOn(true);
    EXPECT_EQ(reconciled, 1);
    EXPECT_TRUE(enabledWhenReconciled) << "the key is written before the shuffle reconciles";
    EXPECT_TRUE(control.isOn());
}
