#include "Shell/StatusMenu/AudioOutputMenu.h"

#include "Platform/Audio/Fake/FakeAudioOutputDevices.h"
#include "Platform/Audio/PulseAudioOutputDevices.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "Support/Eventually.h"
#include "Support/PrivateSoundServer.h"
#include "Support/RequireServer.h"
#include "Support/ScopedEnvironment.h"

#include <QProcess>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// What `pactl` says, one line per entry; empty when it cannot be run.
QStringList pactl(const PrivateSoundServer& server, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(server.clientEnvironment());
    process.start(QStringLiteral("pactl"), arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The sink index each playing stream is on.
QStringList streamSinks(const PrivateSoundServer& server)
{
    QStringList sinks;
    for (const QString& line : pactl(server, {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")}))
        sinks.append(line.split(u'\t').value(1));
    return sinks;
}

QStringList outputNames(const Shell::StatusMenuState& state)
{
    QStringList names;
    for (const auto& output : state.audioOutputs)
        names.append(output.name);
    return names;
}

} // namespace

// Two outputs and a tone playing on the first: choosing the second in the
// menu makes it the default and takes the tone along.
TEST(AudioOutputMenu, ChoosingAnOutputMakesItTheDefaultAndMovesWhatPlays)
{
    PrivateSoundServer server("load-module module-null-sink sink_name=speakers sink_properties=device.description=Speakers\n"
                              "load-module module-null-sink sink_name=headset sink_properties=device.description=Headset\n"
                              "set-default-sink speakers\n"
                              "load-module module-sine sink=speakers frequency=440\n");
    REQUIRE_SERVER(server);
    ScopedEnvironment environment;
    server.becomeTheServerOf(environment);

    Platform::Linux::PulseAudioOutputDevices outputs;
    Shell::StatusMenuState state;
    ASSERT_TRUE(eventually([&] {
        Shell::AudioOutputMenu::fill(state, outputs);
        return state.audioOutputs.size() == 2 && state.defaultOutput;
    }));
    EXPECT_EQ(outputNames(state), (QStringList{QStringLiteral("Speakers"), QStringLiteral("Headset")}));
    EXPECT_EQ(state.defaultOutput, state.audioOutputs.first().id);
    const uint32_t headset = state.audioOutputs.last().id;

    const Shell::Contributions::MenuLine line = Shell::AudioOutputMenu::line(outputs);
    EXPECT_EQ(line.action, Shell::StatusMenuAction::selectOutput);
    line.perform(QVariant::fromValue(headset));

    // Another client hears the server's new default.
    Platform::Linux::PulseAudioOutputDevices listener;
    EXPECT_TRUE(eventually([&] { return listener.defaultOutputDevice() == headset; }));
    Shell::AudioOutputMenu::fill(state, outputs);
    EXPECT_EQ(state.defaultOutput, headset);
    if (pactl(server, {QStringLiteral("info")}).isEmpty())
        GTEST_SKIP() << "pactl is not installed, so the streams cannot be looked at";
    EXPECT_TRUE(eventually([&] { return streamSinks(server) == QStringList{QString::number(headset - 1)}; }))
        << streamSinks(server).join(u' ').toStdString();

    // An output that comes later is listed the next time the menu is built.
    pactl(server, {QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=dock"),
                   QStringLiteral("sink_properties=device.description=Dock")});
    EXPECT_TRUE(eventually([&] {
        Shell::AudioOutputMenu::fill(state, outputs);
        return outputNames(state).contains(QStringLiteral("Dock"));
    }));
}

TEST(AudioOutputMenu, WithoutADefaultNothingIsTickedAndAStrayChoiceChangesNothing)
{
    Platform::Fake::FakeAudioOutputDevices outputs;
    outputs.devices = {{3, QStringLiteral("Speakers"), QStringLiteral("speakers")}};
    outputs.defaultDevice = 0;
    Shell::StatusMenuState state;
    Shell::AudioOutputMenu::fill(state, outputs);
    ASSERT_EQ(state.audioOutputs.size(), 1);
    EXPECT_EQ(state.defaultOutput, std::nullopt);
    for (const QVariant& stray : {QVariant(), QVariant(QStringLiteral("speakers")), QVariant(0u), QVariant(9u)})
        Shell::AudioOutputMenu::select(outputs, stray);
    EXPECT_EQ(outputs.defaultDevice, 0u);
    Shell::AudioOutputMenu::select(outputs, QVariant(3u));
    EXPECT_EQ(outputs.defaultDevice, 3u);
}
