#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Defaults.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Sound/SoundSettings.h"
#include "Features/Sound/UI/VolumeMixerSection.h"
#include "Features/Sound/VolumeMixerService.h"
#include "Platform/Audio/Fake/FakeAudioOutputDevices.h"
#include "Platform/Audio/PulseAudioConnection.h"
#include "Platform/Audio/PulseAudioOutputDevices.h"
#include "Platform/Audio/PulseAudioSoundServer.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/PlayingStream.h"
#include "Support/PrivateSoundServer.h"
#include "Support/RequireServer.h"
#include "Support/ScopedEnvironment.h"
#include "UI/Panel/Sliders/PanelLevelSlider.h"
#include "UI/Panel/Buttons/PillMenu.h"
#include "UI/Panel/Sliders/ControlCentreSlider.h"
#include "UI/Panel/Sliders/SliderModule.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace Features::Sound;

namespace {

const QString fixtureApp = QStringLiteral("org.example.MixerFixture");

// The fixture stream as pactl lists it: its volume in percent and its sink's name.
struct ListedStream {
    int percent = -1;
    QString sink;
};

std::optional<ListedStream> listedStream(const PrivateSoundServer& server)
{
    QProcess pactl;
    pactl.setProcessEnvironment(server.clientEnvironment());
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(3000))
        return std::nullopt;
    QProcess sinks;
    sinks.setProcessEnvironment(server.clientEnvironment());
    sinks.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
    sinks.waitForFinished(3000);
    QHash<QString, QString> sinkNames;
    for (const QString& line : QString::fromUtf8(sinks.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() > 1)
            sinkNames.insert(fields[0], fields[1]);
    }
    for (const QString& block : QString::fromUtf8(pactl.readAllStandardOutput()).split(QStringLiteral("Sink Input #"))) {
        if (!block.contains(QStringLiteral("application.id = \"") + fixtureApp + u'"'))
            continue;
        ListedStream listed;
        const QRegularExpressionMatch volume = QRegularExpression(QStringLiteral("Volume: [^\\n]*?/\\s*(\\d+)%")).match(block);
        const QRegularExpressionMatch sink = QRegularExpression(QStringLiteral("Sink: (\\d+)")).match(block);
        if (volume.hasMatch())
            listed.percent = volume.captured(1).toInt();
        if (sink.hasMatch())
            listed.sink = sinkNames.value(sink.captured(1));
        return listed;
    }
    return std::nullopt;
}

QAction* menuEntry(UI::PillMenu& pill, const QString& text)
{
    pill.fillMenu();
    for (QAction* item : pill.pillMenu()->actions())
        if (item->text() == text)
            return item;
    return nullptr;
}

} // namespace

TEST(VolumeMixerSectionOnServer, SliderMuteAndOutputMenuChangeTheStreamOnTheServer)
{
    PrivateSoundServer server(
        "load-module module-null-sink sink_name=zeta_out sink_properties=device.description=Zeta\n"
        "load-module module-null-sink sink_name=alpha_out sink_properties=device.description=Alpha\n"
        "set-default-sink zeta_out\n");
    REQUIRE_SERVER(server);
    ScopedEnvironment environment;
    server.becomeTheServerOf(environment);
    Platform::Linux::PulseAudioSoundServer sound(std::make_shared<Platform::Linux::PulseAudioConnection>());
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    SoundSettings settings{defaults};
    QTemporaryDir folder;
    Core::SystemStateRecord record{folder.filePath(QStringLiteral("state.json"))};
    Platform::Fake::FakeAudioOutputDevices outputs;
    PlayingStream playing(server, fixtureApp);
    Core::SharedTick tick;
    VolumeMixerService mixer(tick, sound, settings, record, {});
    mixer.start(60);
    ASSERT_TRUE(eventually([&] { return mixer.apps().size() == 1 && mixer.devices().outputs.size() == 2; }, 5000));
    EXPECT_EQ(mixer.apps().first().key, fixtureApp);

    VolumeMixerSection view(mixer, outputs);
    view.show();
    QWidget* block = view.findChild<QWidget*>(QStringLiteral("appBlock"));
    ASSERT_TRUE(block);
    ASSERT_TRUE(eventually([&] { return listedStream(server).has_value(); }));
    EXPECT_EQ(listedStream(server)->percent, 100);

    // The slider's half is what the server calls 50 %.
    block->findChild<UI::PanelLevelSlider*>(QStringLiteral("appSlider"))->edit(0.5);
    EXPECT_TRUE(eventually([&] { return listedStream(server)->percent == 50; }, 5000)) << listedStream(server)->percent;
    block->findChild<QAbstractButton*>(QStringLiteral("mute"))->click();
    EXPECT_TRUE(eventually([&] { return listedStream(server)->percent == 0; }, 5000));
    block->findChild<QAbstractButton*>(QStringLiteral("mute"))->click();
    EXPECT_TRUE(eventually([&] { return listedStream(server)->percent == 50; }, 5000));

    auto* output = block->findChild<UI::PillMenu*>(QStringLiteral("appOutput"));
    ASSERT_TRUE(output->isVisibleTo(&view));
    menuEntry(*output, QStringLiteral("Alpha"))->trigger();
    EXPECT_TRUE(eventually([&] { return listedStream(server)->sink == QStringLiteral("alpha_out"); }, 5000));
    EXPECT_EQ(output->title(), QStringLiteral("Alpha"));
    menuEntry(*output, QStringLiteral("Follow default"))->trigger();
    EXPECT_TRUE(eventually([&] { return listedStream(server)->sink == QStringLiteral("zeta_out"); }, 5000));

    // The level set is the person's: it stays when the mixer stops.
    mixer.releaseNow();
    EXPECT_EQ(listedStream(server)->percent, 50);
}

// The output's level set from outside, as another mixer or pactl sets it,
// moves the Sound slider while the section shows: the mixer hears the
// server's change (its own beat is a minute away) and the section reads it.
TEST(VolumeMixerSectionOnServer, TheSoundSliderFollowsTheOutputsLevelSetFromOutside)
{
    PrivateSoundServer server;
    REQUIRE_SERVER(server);
    ScopedEnvironment environment;
    server.becomeTheServerOf(environment);
    const auto connection = std::make_shared<Platform::Linux::PulseAudioConnection>();
    Platform::Linux::PulseAudioSoundServer sound(connection);
    Platform::Linux::PulseAudioOutputDevices outputs(connection);
    // As the backends' owner does: no reply reaches them once they go.
    const auto stopFirst = qScopeGuard([&] { connection->stop(); });
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    SoundSettings settings{defaults};
    QTemporaryDir folder;
    Core::SystemStateRecord record{folder.filePath(QStringLiteral("state.json"))};
    Core::SharedTick tick;
    VolumeMixerService mixer(tick, sound, settings, record, {});
    mixer.start(60);
    ASSERT_TRUE(eventually([&] { return mixer.devices().outputs.size() == 1 && outputs.defaultOutputDevice().value_or(0) != 0; }, 5000));

    VolumeMixerSection view(mixer, outputs);
    view.show();
    const auto shown = [&]() -> std::optional<double> {
        const auto* module = view.findChild<UI::SliderModule*>(QStringLiteral("soundSlider"));
        return module ? std::optional(module->slider()->value()) : std::nullopt;
    };
    ASSERT_TRUE(eventually([&] { return shown().has_value(); }));
    for (const int percent : {30, 80}) {
        QProcess pactl;
        pactl.setProcessEnvironment(server.clientEnvironment());
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("set-sink-volume"), QStringLiteral("tessary_test_sink"),
                                              QString::number(percent) + u'%'});
        ASSERT_TRUE(pactl.waitForFinished(3000) && pactl.exitCode() == 0);
        EXPECT_TRUE(eventually([&] { return std::abs(shown().value_or(-1) - percent / 100.0) < 0.01; }, 5000))
            << percent << "%, the slider shows " << shown().value_or(-1);
    }
}

// Another mixer moves the stream, as `pactl move-sink-input` does: the row
// shows the output it plays on, and follows it back to the default.
TEST(VolumeMixerSectionOnServer, AStreamMovedByAnotherMixerShowsItsOutput)
{
    PrivateSoundServer server(
        "load-module module-null-sink sink_name=zeta_out sink_properties=device.description=Zeta\n"
        "load-module module-null-sink sink_name=USB_Headset sink_properties=device.description=USB_Headset\n"
        "set-default-sink zeta_out\n");
    REQUIRE_SERVER(server);
    ScopedEnvironment environment;
    server.becomeTheServerOf(environment);
    Platform::Linux::PulseAudioSoundServer sound(std::make_shared<Platform::Linux::PulseAudioConnection>());
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    SoundSettings settings{defaults};
    QTemporaryDir folder;
    Core::SystemStateRecord record{folder.filePath(QStringLiteral("state.json"))};
    Platform::Fake::FakeAudioOutputDevices outputs;
    PlayingStream playing(server, fixtureApp);
    Core::SharedTick tick;
    VolumeMixerService mixer(tick, sound, settings, record, {});
    mixer.start(60);
    ASSERT_TRUE(eventually([&] { return mixer.apps().size() == 1 && mixer.devices().outputs.size() == 2; }, 5000));
    VolumeMixerSection view(mixer, outputs);
    view.show();
    auto* output = view.findChild<UI::PillMenu*>(QStringLiteral("appOutput"));
    ASSERT_TRUE(output);
    EXPECT_EQ(output->title(), QStringLiteral("Follow default"));

    const auto moveTo = [&](const QString& sink) {
        QProcess list;
        list.setProcessEnvironment(server.clientEnvironment());
        list.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        if (!list.waitForFinished(3000))
            return false;
        const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        if (lines.size() != 1)
            return false;
        QProcess move;
        move.setProcessEnvironment(server.clientEnvironment());
        move.start(QStringLiteral("pactl"), {QStringLiteral("move-sink-input"), lines.first().split(u'\t').first(), sink});
        return move.waitForFinished(3000) && move.exitCode() == 0;
    };
    ASSERT_TRUE(moveTo(QStringLiteral("USB_Headset")));
    EXPECT_TRUE(eventually([&] { return output->title() == QStringLiteral("USB_Headset"); }, 5000)) << output->title().toStdString();
    EXPECT_EQ(output->toolTip(), fixtureApp + QStringLiteral(" plays through USB_Headset"));
    EXPECT_TRUE(menuEntry(*output, QStringLiteral("USB_Headset"))->isChecked());
    EXPECT_FALSE(menuEntry(*output, QStringLiteral("Follow default"))->isChecked());
    EXPECT_FALSE(settings.appOutputDevices().contains(fixtureApp)) << "moved by another mixer, not pinned here";

    ASSERT_TRUE(moveTo(QStringLiteral("zeta_out")));
    EXPECT_TRUE(eventually([&] { return output->title() == QStringLiteral("Follow default"); }, 5000)) << output->title().toStdString();
}
