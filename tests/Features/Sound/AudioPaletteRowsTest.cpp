#include "Features/Sound/AudioPaletteRows.h"
#include "Features/Sound/AudioPaletteSource.h"
#include "Features/Sound/SoundSwitcher.h"
#include "Platform/Audio/Fake/FakeAudioOutputDevices.h"
#include "Platform/Audio/Fake/FakeSoundServer.h"

#include <gtest/gtest.h>

using Features::Sound::AudioPaletteRows;

namespace {

QStringList audioRowTexts(const QList<Shell::Action>& rows)
{
    QStringList texts;
    for (const Shell::Action& row : rows)
        texts.append(row.id() + QStringLiteral(" | ") + row.title() + QStringLiteral(" | ")
                     + row.requirement().value_or(QString()));
    return texts;
}

const QList<Platform::AudioOutputDevice> twoAudioOutputs{
    {1, QStringLiteral("Built-in Speakers"), QStringLiteral("alsa_output.pci.analog-stereo")},
    {2, QStringLiteral("Kopfhörer Über"), QStringLiteral("bluez_sink.00_11")},
};

} // namespace

TEST(AudioPaletteRows, MicrophoneAndOutputsAsTheServerHasThem)
{
    struct Case {
        const char* name;
        AudioPaletteRows::State state;
        QStringList expected;
    };
    const QList<Case> cases{
        {"muted microphone, two outputs, the first in use",
         {Platform::AudioOutputDevices::Input{QStringLiteral("mic"), QStringLiteral("Mic"), true}, twoAudioOutputs, 1},
         {QStringLiteral("audio.input.mute | Unmute the microphone | "),
          QStringLiteral("audio.output.alsa_output.pci.analog-stereo | Switch sound output to Built-in Speakers | Already in use"),
          QStringLiteral("audio.output.bluez_sink.00_11 | Switch sound output to Kopfhörer Über | "),
          QStringLiteral("audio.output.cycle | Cycle to the next sound output | ")}},
        {"a microphone without mute control, one output",
         {Platform::AudioOutputDevices::Input{QStringLiteral("mic"), QStringLiteral("Mic"), std::nullopt},
          {twoAudioOutputs.first()},
          1},
         {QStringLiteral("audio.input.mute | Mute the microphone | This microphone has no mute control"),
          QStringLiteral("audio.output.alsa_output.pci.analog-stereo | Switch sound output to Built-in Speakers | Already in use"),
          QStringLiteral("audio.output.cycle | Cycle to the next sound output | Only one output device")}},
        {"no sound server",
         {std::nullopt, {}, std::nullopt},
         {QStringLiteral("audio.output.cycle | Cycle to the next sound output | No sound server answers")}},
        {"a sound server without outputs",
         {std::nullopt, {}, 0},
         {QStringLiteral("audio.output.cycle | Cycle to the next sound output | No output device")}},
        {"default output unknown", {std::nullopt, twoAudioOutputs, std::nullopt},
         {QStringLiteral("audio.output.alsa_output.pci.analog-stereo | Switch sound output to Built-in Speakers | "),
          QStringLiteral("audio.output.bluez_sink.00_11 | Switch sound output to Kopfhörer Über | "),
          QStringLiteral("audio.output.cycle | Cycle to the next sound output | ")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(audioRowTexts(AudioPaletteRows::rows(c.state, {})), c.expected) << c.name;

    const QList<Shell::Action> muted = AudioPaletteRows::rows(cases.first().state, {});
    EXPECT_EQ(muted.first().symbol(), QStringLiteral("mic.slash.fill"));
}

TEST(AudioPaletteRows, TheMicrophoneRowFlipsTheStateItHasWhenRun)
{
    Platform::Fake::FakeAudioOutputDevices outputs;
    Platform::Fake::FakeSoundServer server;
    Features::Sound::SoundSwitcher switcher(server, [] { return QMap<QString, QString>{}; });
    outputs.input = Platform::AudioOutputDevices::Input{QStringLiteral("mic"), QStringLiteral("Mic"), true};
    Features::Sound::AudioPaletteSource source(outputs, switcher);
    const QList<Shell::Action> rows = source.rows({});
    ASSERT_EQ(rows.first().title(), QStringLiteral("Unmute the microphone"));
    // Unmuted elsewhere meanwhile: the run mutes again rather than doing nothing.
    outputs.input->isMuted = false;
    rows.first().run()();
    EXPECT_EQ(outputs.input->isMuted, true);
    EXPECT_EQ(source.rows({}).first().title(), QStringLiteral("Unmute the microphone"));
}
