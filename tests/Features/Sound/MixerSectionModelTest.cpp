#include "Features/Sound/MixerRowState.h"
#include "Features/Sound/MixerSectionModel.h"

#include <gtest/gtest.h>

using namespace Features::Sound;
using Level = MixerRowState::Level;

TEST(MixerRowState, LevelClassResetAndPercentageByLevel)
{
    struct Case {
        float volume;
        std::optional<QString> failure;
        Level level;
        bool reset;
        const char* percent;
    } cases[] = {
        {1.0005f, std::nullopt, Level::full, false, "100%"},
        {0.998f, std::nullopt, Level::lowered, true, "100%"},
        {0.0005f, std::nullopt, Level::muted, true, "0%"},
        {1.5f, std::nullopt, Level::boosted, true, "150%"},
        {0.456f, std::nullopt, Level::lowered, true, "46%"},
        // Unmanaged: a reset only while its stored level is not 100 %.
        {1.0f, QStringLiteral("The stream could not be moved."), Level::unmanaged, false, "100%"},
        {0.5f, QStringLiteral("The stream could not be moved."), Level::unmanaged, true, "50%"},
    };
    for (const Case& c : cases) {
        const MixerRowState state = MixerRowState::of(c.volume, c.failure, true);
        EXPECT_EQ(state.level, c.level) << c.volume;
        EXPECT_EQ(state.showsReset(), c.reset) << c.volume;
        EXPECT_EQ(state.percentText(), QString::fromUtf8(c.percent)) << c.volume;
        EXPECT_EQ(state.message, c.failure.value_or(QString()));
    }
}

TEST(MixerSectionModel, PickersRatesRangesAndTheFollowingOutput)
{
    Platform::SoundDevice speakers;
    speakers.uid = QStringLiteral("speakers");
    speakers.name = QStringLiteral("Speakers");
    Platform::SoundDevice screen = speakers;
    screen.uid = QStringLiteral("hdmi");
    screen.name = QStringLiteral("Screen");
    const QList<Platform::SoundDevice> outputs{speakers, screen};
    EXPECT_EQ(MixerSectionModel::pickerTitle(outputs, QStringLiteral("hdmi")), QStringLiteral("Screen"));
    EXPECT_EQ(MixerSectionModel::pickerTitle(outputs, QStringLiteral("gone")), QStringLiteral("—"));
    EXPECT_EQ(MixerSectionModel::pickerTitle(outputs, std::nullopt), QStringLiteral("—"));
    EXPECT_EQ(MixerSectionModel::pickerTitle(outputs, QString()), QStringLiteral("—"));
    EXPECT_EQ(MixerSectionModel::systemSoundsTitle(outputs, QStringLiteral("hdmi")), QStringLiteral("Screen"));
    for (const std::optional<QString>& none : {std::optional<QString>(), std::optional(QStringLiteral("gone"))})
        EXPECT_EQ(MixerSectionModel::systemSoundsTitle(outputs, none), QStringLiteral("Follow default"));

    EXPECT_FALSE(MixerSectionModel::showsOutputCard(1, 1));
    EXPECT_TRUE(MixerSectionModel::showsOutputCard(2, 1));
    EXPECT_EQ(MixerSectionModel::sliderMaximum(false), 1.0);
    EXPECT_EQ(MixerSectionModel::sliderMaximum(true), 1.5);

    const std::pair<double, const char*> rates[] = {
        {48000, "48 kHz"}, {44100, "44.1 kHz"}, {96000, "96 kHz"}, {8000, "8 kHz"}};
    for (const auto& [hertz, text] : rates)
        EXPECT_EQ(MixerSectionModel::rateLabel(hertz), QString::fromUtf8(text)) << hertz;

    EXPECT_EQ(MixerSectionModel::appOutputTitle(std::nullopt), QStringLiteral("Follow default"));
    EXPECT_EQ(MixerSectionModel::appOutputTitle(screen), QStringLiteral("Screen"));
    EXPECT_EQ(MixerSectionModel::appOutputHelp(QStringLiteral("Player"), std::nullopt),
              QStringLiteral("Player plays where the computer plays"));
    EXPECT_EQ(MixerSectionModel::appOutputHelp(QStringLiteral("Player"), screen), QStringLiteral("Player plays through Screen"));

    EXPECT_EQ(MixerSectionModel::currentInput(outputs, QStringLiteral("hdmi"))->name, QStringLiteral("Screen"));
    EXPECT_FALSE(MixerSectionModel::currentInput(outputs, QString()));
    EXPECT_FALSE(MixerSectionModel::showsOwnAudioNote({MixerRowState::of(0.5f, std::nullopt, false)}));
    EXPECT_TRUE(MixerSectionModel::showsOwnAudioNote(
        {MixerRowState::of(0.5f, std::nullopt, false), MixerRowState::of(1, QStringLiteral("No."), false)}));
}
