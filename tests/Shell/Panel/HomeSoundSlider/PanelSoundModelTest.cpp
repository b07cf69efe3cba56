#include "Platform/Audio/Fake/FakeAudioOutputDevices.h"
#include "Shell/Panel/HomeSoundSlider/PanelSoundModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

namespace {

constexpr quint32 speakers = 7;
constexpr quint32 digitalOut = 9;

class PanelSoundModelTest : public testing::Test {
protected:
    PanelSoundModelTest()
    {
        outputs.defaultDevice = speakers;
        outputs.devices = {{speakers, QStringLiteral("Built-in Speakers"), QStringLiteral("alsa_output.speakers")},
                           {digitalOut, QStringLiteral("Digital Output"), QStringLiteral("alsa_output.iec958")}};
        outputs.settable = {speakers};
        outputs.volumes = {{speakers, 0.4f}};
        for (const auto signal : {&Shell::PanelSoundModel::deviceChanged, &Shell::PanelSoundModel::deviceNameChanged,
                                  &Shell::PanelSoundModel::levelChanged}) {
            const char* name = signal == &Shell::PanelSoundModel::deviceChanged       ? "device"
                               : signal == &Shell::PanelSoundModel::deviceNameChanged ? "deviceName"
                                                                                      : "level";
            QObject::connect(&model, signal, [this, name] { notices.push_back(name); });
        }
    }

    Platform::Fake::FakeAudioOutputDevices outputs;
    Shell::PanelSoundModel model{outputs};
    std::vector<std::string> notices;
};

} // namespace

TEST_F(PanelSoundModelTest, AFreshModelKnowsNothingAndReadsNothing)
{
    EXPECT_EQ(model.level(), 0);
    EXPECT_FALSE(model.device());
    EXPECT_FALSE(model.deviceName());
    EXPECT_EQ(outputs.volumeReads, 0);
}

TEST_F(PanelSoundModelTest, RefreshReadsDeviceNameAndLevelInThatOrder)
{
    model.refresh();
    EXPECT_EQ(model.device(), speakers);
    EXPECT_EQ(model.deviceName(), QStringLiteral("Built-in Speakers"));
    EXPECT_FLOAT_EQ(model.level(), 0.4f);
    EXPECT_EQ(notices, (std::vector<std::string>{"device", "deviceName", "level"}));

    // Nothing changed, and observers still hear of every assignment.
    model.refresh();
    EXPECT_EQ(notices.size(), 6u);
}

TEST_F(PanelSoundModelTest, AnOutputWithoutSettableVolumeKeepsItsNameAndTheOldLevel)
{
    model.refresh();
    outputs.defaultDevice = digitalOut;
    outputs.volumes.insert(digitalOut, 0.9f);
    model.refresh();
    EXPECT_FALSE(model.device());
    EXPECT_EQ(model.deviceName(), QStringLiteral("Digital Output"));
    EXPECT_FLOAT_EQ(model.level(), 0.4f);
}

TEST_F(PanelSoundModelTest, ADefaultDeviceMissingFromTheListHasNoName)
{
    outputs.devices.removeFirst();
    model.refresh();
    EXPECT_EQ(model.device(), speakers);
    EXPECT_FALSE(model.deviceName());
    EXPECT_FLOAT_EQ(model.level(), 0.4f);
}

TEST_F(PanelSoundModelTest, NoDefaultDeviceOrAnUnreadableVolumeLeavesTheLevel)
{
    model.refresh();
    for (const std::optional<quint32> answer : {std::optional<quint32>(), std::optional<quint32>(0u)}) {
        outputs.defaultDevice = answer;
        model.refresh();
        EXPECT_FALSE(model.device());
        EXPECT_FALSE(model.deviceName());
        EXPECT_FLOAT_EQ(model.level(), 0.4f);
    }

    outputs.defaultDevice = speakers;
    outputs.volumes.clear();
    model.setLevel(0.25f);
    model.refresh();
    EXPECT_EQ(model.device(), speakers);
    EXPECT_FLOAT_EQ(model.level(), 0.25f);
}

// Followed, the model reads the output at each change told; dropping the
// watch stops it.
TEST_F(PanelSoundModelTest, FollowingReadsEachChangeToldUntilTheWatchIsDropped)
{
    std::unique_ptr<Platform::AudioOutputWatch> watch = model.follow();
    EXPECT_FLOAT_EQ(model.level(), 0.4f);
    outputs.volumes.insert(speakers, 0.7f);
    outputs.announceChange();
    EXPECT_FLOAT_EQ(model.level(), 0.7f);

    watch.reset();
    EXPECT_FALSE(outputs.isWatched());
    outputs.volumes.insert(speakers, 0.1f);
    outputs.announceChange();
    EXPECT_FLOAT_EQ(model.level(), 0.7f);
}

// Held, the slider keeps the person's level against the server's answers,
// but follows a new default output; let go, it reads the output once more.
TEST_F(PanelSoundModelTest, AHeldSliderReadsOnlyANewOutputAndReadsAgainWhenLetGo)
{
    const std::unique_ptr<Platform::AudioOutputWatch> watch = model.follow();
    auto slider = std::make_unique<QObject>();
    model.holdWith(slider.get());
    QEvent press(QEvent::MouseButtonPress);
    QCoreApplication::sendEvent(slider.get(), &press);
    ASSERT_TRUE(model.isHeld());
    model.setLevel(0.55f);
    outputs.volumes.insert(speakers, 0.5f);
    outputs.announceChange();
    EXPECT_FLOAT_EQ(model.level(), 0.55f);

    outputs.settable.append(digitalOut);
    outputs.volumes.insert(digitalOut, 0.9f);
    outputs.defaultDevice = digitalOut;
    outputs.announceChange();
    EXPECT_EQ(model.device(), digitalOut);
    EXPECT_FLOAT_EQ(model.level(), 0.9f);

    outputs.volumes.insert(digitalOut, 0.3f);
    outputs.announceChange();
    EXPECT_FLOAT_EQ(model.level(), 0.9f);
    QEvent release(QEvent::MouseButtonRelease);
    QCoreApplication::sendEvent(slider.get(), &release);
    EXPECT_FALSE(model.isHeld());
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(model.level(), 0.3f);

    // A slider taken away while held holds nothing.
    QCoreApplication::sendEvent(slider.get(), &press);
    slider.reset();
    EXPECT_FALSE(model.isHeld());
}
