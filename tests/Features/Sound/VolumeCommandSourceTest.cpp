#include "Features/Sound/VolumeCommandSource.h"

#include "Platform/Audio/Fake/FakeAudioOutputDevices.h"

#include <gtest/gtest.h>

using Features::Sound::VolumeCommandSource;

TEST(VolumeCommandSource, TheRowNamesTheDefaultOutputOrSaysWhyItCannotRun)
{
    Platform::Fake::FakeAudioOutputDevices outputs;
    VolumeCommandSource source(outputs);
    const auto row = [&source](const char* query) { return source.answer(QString::fromLatin1(query))->first(); };

    EXPECT_EQ(row("volume 40").requirement(), QStringLiteral("No sound server answers"));
    outputs.defaultDevice = 0;
    EXPECT_EQ(row("volume 40").requirement(), QStringLiteral("No output device"));
    EXPECT_EQ(row("volume 40").subtitle(), std::nullopt);

    outputs.devices = {{.id = 3, .name = QStringLiteral("Speakers"), .uid = QStringLiteral("speakers")}};
    outputs.defaultDevice = 3;
    EXPECT_EQ(row("volume 40").subtitle(), QStringLiteral("Speakers"));
    EXPECT_EQ(row("volume 40").requirement(), QStringLiteral("This output has no software volume"));
    outputs.settable = {3};
    const Shell::Action forty = row("volume 40");
    EXPECT_EQ(forty.requirement(), std::nullopt);
    EXPECT_EQ(forty.title(), QStringLiteral("Set the volume to 40%"));
    EXPECT_EQ(forty.symbol(), QStringLiteral("speaker.wave.2"));
    EXPECT_EQ(row("volume 0").symbol(), QStringLiteral("speaker.slash"));

    forty.run()();
    EXPECT_FLOAT_EQ(outputs.volumes.value(3), 0.4f);
    // The default went away before the row ran: nothing is set.
    outputs.defaultDevice = std::nullopt;
    row("volume 40");
    outputs.volumes.clear();
    forty.run()();
    EXPECT_TRUE(outputs.volumes.isEmpty());
    EXPECT_FALSE(source.answer(QStringLiteral("brightness 40")));
}
