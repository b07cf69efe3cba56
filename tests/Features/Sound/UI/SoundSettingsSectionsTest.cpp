#include "Features/Sound/UI/SoundSettingsSections.h"

#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Sound/SoundSettings.h"
#include "Features/Sound/VolumeMixerService.h"
#include "Platform/Audio/PulseAudioConnection.h"
#include "Platform/Audio/PulseAudioSoundServer.h"
#include "Support/Eventually.h"
#include "Support/PlayingStream.h"
#include "Support/PrivateSoundServer.h"
#include "Support/RequireServer.h"
#include "Support/ScopedEnvironment.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "UI/Settings/SettingsGroup.h"
#include "UI/Settings/SettingsSlider.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QSlider>
#include <QTemporaryDir>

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
    store.setObject(QStringLiteral("mixer.headphoneGuard.level"), Platform::SettingsValue(0.8));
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

// On a real sound server: an app playing at 150 % is brought back to full
// the moment boost is switched off.
TEST(SoundSettingsSections, SwitchingBoostOffBringsABoostedAppBackToFullOnTheServer)
{
    ScopedEnvironment environment;
    PrivateSoundServer server("load-module module-null-sink sink_name=only_out\nset-default-sink only_out\n");
    REQUIRE_SERVER(server);
    server.becomeTheServerOf(environment);
    Platform::Linux::PulseAudioSoundServer sound(std::make_shared<Platform::Linux::PulseAudioConnection>());
    QTemporaryDir folder;
    Core::SystemStateRecord record{folder.filePath(QStringLiteral("system-state.json"))};
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    SoundSettings settings{defaults};
    defaults.rules().write(SoundSettings::Declared::allowsBoost, true);
    const QString player = QStringLiteral("org.example.Player");
    PlayingStream playing(server, player);
    const auto streamVolume = [&]() -> std::optional<quint32> {
        const auto snapshot = sound.read();
        for (const Platform::SoundStream& each : snapshot ? snapshot->streams : QList<Platform::SoundStream>{})
            if (each.applicationId == player)
                return each.channelVolumes.value(0);
        return std::nullopt;
    };
    ASSERT_TRUE(eventually([&] { return streamVolume().has_value(); }));
    const quint32 full = *streamVolume();

    Core::SharedTick tick;
    Features::Sound::VolumeMixerService mixer(tick, sound, settings, record, {});
    mixer.start(0.1);
    mixer.setVolume(1.5f, player);
    ASSERT_TRUE(eventually([&] { return streamVolume() > full; })) << "boosted above full";

    const std::unique_ptr<UI::SettingsGroup> section(
        SoundSettingsSections::mixer({defaults.rules(), {}, [&mixer] { mixer.capBoostedVolumes(); }}));
    section->findChild<QCheckBox*>()->setChecked(false);
    EXPECT_EQ(mixer.volume(player), 1.0f);
    EXPECT_TRUE(eventually([&] { return streamVolume() == full; })) << "back at full on the server";
    mixer.releaseNow();
}
