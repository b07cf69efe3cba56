#include "Features/Sound/AlertSoundRows.h"

#include <gtest/gtest.h>

using Features::Sound::AlertSoundRows;

TEST(AlertSoundRows, OneRowPerOutputAndTheOneInUseOnlyWhenKnown)
{
    Platform::SoundDevice speakers;
    speakers.uid = QStringLiteral("alsa_output.pci");
    speakers.name = QStringLiteral("Speakers");
    Platform::SoundDevice headset;
    headset.uid = QStringLiteral("bluez_sink.headset");
    headset.name = QStringLiteral("Headset");
    QStringList chosen;
    const auto select = [&chosen](const Platform::SoundDevice& device) { chosen.append(device.uid); };

    const QList<Shell::Action> known = AlertSoundRows::rows({speakers, headset}, speakers.uid, select);
    ASSERT_EQ(known.size(), 2);
    EXPECT_EQ(known.at(0).id(), "audio.systemOutput.alsa_output.pci");
    EXPECT_EQ(known.at(0).title(), "Play system sounds through Speakers");
    EXPECT_EQ(known.at(0).requirement(), "Already in use");
    EXPECT_EQ(known.at(1).requirement(), std::nullopt);
    known.at(1).run()();
    EXPECT_EQ(chosen, QStringList{"bluez_sink.headset"});

    for (const Shell::Action& row : AlertSoundRows::rows({speakers, headset}, std::nullopt, select))
        EXPECT_EQ(row.requirement(), std::nullopt);
}
