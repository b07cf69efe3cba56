#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Sound/MixerSectionModel.h"
#include "Features/Sound/SoundSettings.h"
#include "Features/Sound/UI/VolumeMixerSection.h"
#include "Features/Sound/VolumeMixerService.h"
#include "Platform/Audio/Fake/FakeAudioOutputDevices.h"
#include "Platform/Audio/Fake/FakeSoundServer.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Panel/HomeSoundSlider/PanelSoundModel.h"
#include "Support/Eventually.h"
#include "Support/ShownPicture.h"
#include "UI/Panel/Sliders/ControlCentreSlider.h"
#include "UI/Panel/Sliders/PanelLevelSlider.h"
#include "UI/Panel/Buttons/PillMenu.h"
#include "UI/Panel/Sliders/SliderModule.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QImage>
#include <QPixmap>
#include <QMenu>
#include <QTemporaryDir>

using namespace Features::Sound;

namespace {

Platform::SoundDevice soundDevice(quint32 id, const QString& uid, const QString& name)
{
    Platform::SoundDevice device;
    device.id = id;
    device.uid = uid;
    device.name = name;
    device.channelVolumes = {65536, 65536};
    device.level = 1;
    return device;
}

Platform::SoundStream appStream(quint32 index, const QString& app, const QString& name, bool playing,
                                quint32 volume = 65536)
{
    Platform::SoundStream stream;
    stream.index = index;
    stream.device = 1;
    stream.applicationId = app;
    stream.applicationName = name;
    stream.isPlaying = playing;
    stream.channelVolumes = {volume, volume};
    return stream;
}

struct MixerViewRig {
    Core::SharedTick tick;
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    SoundSettings settings{defaults};
    QTemporaryDir folder;
    Core::SystemStateRecord record{folder.filePath(QStringLiteral("state.json"))};
    Platform::Fake::FakeSoundServer server;
    Platform::Fake::FakeAudioOutputDevices outputs;
    std::unique_ptr<VolumeMixerService> mixer;

    MixerViewRig(QList<Platform::SoundDevice> sinks, QList<Platform::SoundStream> streams,
                 QList<Platform::SoundDevice> sources = {})
    {
        Platform::SoundSnapshot snapshot;
        snapshot.outputs = sinks;
        snapshot.inputs = sources;
        snapshot.streams = streams;
        snapshot.defaultOutputUid = sinks.isEmpty() ? QString() : sinks.first().uid;
        snapshot.defaultInputUid = sources.isEmpty() ? QString() : sources.first().uid;
        server.state = snapshot;
        server.alertDevice = snapshot.defaultOutputUid;
        outputs.defaultDevice = 1;
        outputs.settable = {1};
        outputs.volumes = {{1, 0.6f}};
    }
    void start(qsizetype apps)
    {
        mixer = std::make_unique<VolumeMixerService>(tick, server, settings, record, VolumeMixerService::Owners{});
        mixer->start(60);
        ASSERT_TRUE(eventually([&] { return mixer->apps().size() == apps && !mixer->devices().outputs.isEmpty(); }));
    }
};

template <typename T> QList<T*> shown(const QWidget& view, const QString& name)
{
    QList<T*> visible;
    for (T* child : view.findChildren<T*>(name))
        if (child->isVisibleTo(&view))
            visible.append(child);
    return visible;
}

QStringList menuTexts(UI::PillMenu& pill)
{
    pill.fillMenu();
    QStringList texts;
    for (QAction* item : pill.pillMenu()->actions())
        texts << (item->isSeparator() ? QStringLiteral("---") : (item->isChecked() ? u'*' + item->text() : item->text()));
    return texts;
}

QAction* menuItem(UI::PillMenu& pill, const QString& text)
{
    pill.fillMenu();
    for (QAction* item : pill.pillMenu()->actions())
        if (item->text() == text)
            return item;
    return nullptr;
}

QWidget* appBlock(QWidget& view, const QString& app)
{
    for (QWidget* block : view.findChildren<QWidget*>(QStringLiteral("appBlock")))
        if (block->accessibleName() == app && !block->isHidden())
            return block;
    return nullptr;
}

UI::PillMenu* appOutput(QWidget& view, const QString& app)
{
    QWidget* block = appBlock(view, app);
    return block ? block->findChild<UI::PillMenu*>(QStringLiteral("appOutput")) : nullptr;
}

} // namespace

TEST(VolumeMixerSection, ShowsEveryCardFromThePublishedStateAndActsThroughTheMixer)
{
    Platform::SoundDevice mic = soundDevice(5, QStringLiteral("mic"), QStringLiteral("Desk Microphone"));
    mic.level = 0.5f;
    mic.isMuted = false;
    mic.sampleRate = 44100;
    Platform::SoundDevice headset = soundDevice(6, QStringLiteral("headset"), QStringLiteral("Headset"));
    headset.level.reset();
    MixerViewRig rig({soundDevice(1, QStringLiteral("speakers"), QStringLiteral("Speakers")),
                      soundDevice(2, QStringLiteral("hdmi"), QStringLiteral("Screen <b>HDMI</b>"))},
                     {appStream(10, QStringLiteral("org.example.Player"), QStringLiteral("Player"), true),
                      appStream(11, QStringLiteral("org.example.Loud"), QStringLiteral("Loud"), false, 98304),
                      appStream(12, QStringLiteral("org.example.Quiet"), QStringLiteral("Quiet"), false, 0),
                      appStream(13, QStringLiteral("org.example.Game"), QStringLiteral("Game"), true)},
                     {mic, headset});
    rig.defaults.rules().write(SoundSettings::Declared::allowsBoost, true);
    rig.start(4);
    // The server refuses the game's level (asked by its desktop id, as automation asks): the app is not held.
    // A switch fails too.
    rig.server.refusesWrites = true;
    rig.mixer->setVolume(0.5f, QStringLiteral("org.example.Game"));
    ASSERT_TRUE(eventually([&] { return rig.mixer->failure(QStringLiteral("Game")).has_value(); }));
    rig.mixer->selectOutputDevice(rig.mixer->devices().outputs[1]);
    ASSERT_TRUE(eventually([&] { return rig.mixer->lastError().has_value(); }));
    rig.server.refusesWrites = false;

    VolumeMixerSection view(*rig.mixer, rig.outputs);
    view.resize(360, 900);
    view.show();
    shownPicture(view, QSize(360, 0), QStringLiteral("mixer.png"));

    // The default output's slider, then the pickers: one system-sound line beside Output.
    ASSERT_EQ(shown<UI::SliderModule>(view, QStringLiteral("soundSlider")).size(), 1);
    UI::PillMenu* output = view.findChild<QWidget*>(QStringLiteral("outputPicker"))->findChild<UI::PillMenu*>();
    EXPECT_EQ(output->title(), QStringLiteral("Speakers"));
    EXPECT_EQ(menuTexts(*output), (QStringList{QStringLiteral("*Speakers"), QStringLiteral("Screen <b>HDMI</b>")}));
    UI::PillMenu* system = view.findChild<QWidget*>(QStringLiteral("systemPicker"))->findChild<UI::PillMenu*>();
    EXPECT_EQ(system->accessibleName(), QStringLiteral("System sounds"));
    EXPECT_EQ(system->title(), QStringLiteral("Speakers"));

    // The microphone: its level, mute and rate; a menu, as there are two.
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("microphonePercent"))->text(), QStringLiteral("50%"));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("microphoneRate"))->text(), QStringLiteral("44.1 kHz"));
    EXPECT_TRUE(view.findChild<QWidget*>(QStringLiteral("microphonePicker"))->isVisibleTo(&view));
    EXPECT_EQ(view.findChild<QAbstractButton*>(QStringLiteral("microphoneMute"))->accessibleName(),
              QStringLiteral("Mute the microphone"));

    // The apps by level class.
    const auto percent = [&](const QString& app) {
        return appBlock(view, app)->findChild<QLabel*>(QStringLiteral("percent"));
    };
    EXPECT_EQ(percent(QStringLiteral("Loud"))->text(), QStringLiteral("150%"));
    EXPECT_EQ(percent(QStringLiteral("Loud"))->palette().color(QPalette::WindowText), QColor(255, 149, 0));
    EXPECT_EQ(percent(QStringLiteral("Quiet"))->text(), QStringLiteral("0%"));
    EXPECT_EQ(appBlock(view, QStringLiteral("Quiet"))->findChild<QAbstractButton*>(QStringLiteral("mute"))->accessibleName(),
              QStringLiteral("Unmute Quiet"));
    EXPECT_FALSE(appBlock(view, QStringLiteral("Player"))->findChild<QAbstractButton*>(QStringLiteral("reset"))->isVisibleTo(&view));
    EXPECT_EQ(appBlock(view, QStringLiteral("Loud"))->findChild<UI::PanelLevelSlider*>()->ceiling(), 1.5);
    QWidget* game = appBlock(view, QStringLiteral("Game"));
    EXPECT_TRUE(game->findChild<QLabel*>(QStringLiteral("ownAudio"))->isVisibleTo(&view));
    EXPECT_FALSE(game->findChild<UI::PanelLevelSlider*>()->isVisibleTo(&view));
    EXPECT_EQ(shown<QWidget>(view, QStringLiteral("ownAudioNote")).size(), 1);
    EXPECT_EQ(shown<QWidget>(view, QStringLiteral("errorCard")).size(), 1);
    EXPECT_EQ(menuTexts(*appOutput(view, QStringLiteral("Player"))),
              (QStringList{QStringLiteral("*Follow default"), QStringLiteral("---"), QStringLiteral("Speakers"),
                           QStringLiteral("Screen <b>HDMI</b>")}));
    EXPECT_EQ(appOutput(view, QStringLiteral("Player"))->shownTitle(), QStringLiteral("Follow default")) << "whole";
    EXPECT_EQ(appOutput(view, QStringLiteral("Player"))->accessibleName(), QStringLiteral("Where Player plays"));

    // Acting: every control calls the mixer with the app's key.
    appBlock(view, QStringLiteral("Player"))->findChild<UI::PanelLevelSlider*>()->edit(0.25);
    EXPECT_EQ(rig.mixer->volume(QStringLiteral("Player")), 0.25f);
    EXPECT_EQ(appBlock(view, QStringLiteral("Player"))->findChild<QLabel*>(QStringLiteral("percent"))->text(),
              QStringLiteral("25%"));
    appBlock(view, QStringLiteral("Loud"))->findChild<QAbstractButton*>(QStringLiteral("reset"))->click();
    EXPECT_EQ(rig.mixer->volume(QStringLiteral("Loud")), 1.0f);
    EXPECT_FALSE(appBlock(view, QStringLiteral("Loud"))->findChild<QAbstractButton*>(QStringLiteral("reset"))->isVisibleTo(&view));
    ASSERT_TRUE(appOutput(view, QStringLiteral("Player")));
    menuItem(*appOutput(view, QStringLiteral("Player")), QStringLiteral("Screen <b>HDMI</b>"))->trigger();
    EXPECT_EQ(appOutput(view, QStringLiteral("Player"))->title(), QStringLiteral("Screen <b>HDMI</b>"));
    EXPECT_EQ(appOutput(view, QStringLiteral("Player"))->toolTip(), QStringLiteral("Player plays through Screen <b>HDMI</b>"));
    menuItem(*view.findChild<UI::PillMenu*>(QStringLiteral("microphonePicker")),
             QStringLiteral("Headset"))
        ->trigger();
    EXPECT_TRUE(eventually([&] { return rig.server.snapshot().defaultInputUid == QStringLiteral("headset"); }));
    EXPECT_TRUE(eventually([&] {
        return view.findChild<UI::PillMenu*>(QStringLiteral("microphonePicker"))->title()
               == QStringLiteral("Headset");
    }));
    // The headset has no level, mute or rate.
    EXPECT_TRUE(view.findChild<QLabel*>(QStringLiteral("noInputLevel"))->isVisibleTo(&view));
    EXPECT_FALSE(view.findChild<QAbstractButton*>(QStringLiteral("microphoneMute"))->isVisibleTo(&view));
    EXPECT_FALSE(view.findChild<QLabel*>(QStringLiteral("microphoneRate"))->isVisibleTo(&view));

    // Where the server keeps no output for them, they follow the default, and say so.
    rig.server.alertDevice.reset();
    rig.server.change(*rig.server.state);
    EXPECT_TRUE(eventually([&] { return system->title() == QStringLiteral("Follow default"); })) << system->title().toStdString();
}

TEST(VolumeMixerSection, OneOutputNoAppsAndAnUnknownDevice)
{
    MixerViewRig rig({soundDevice(1, QStringLiteral("speakers"), QStringLiteral("Speakers"))},
                     {appStream(10, QStringLiteral("org.example.Player"), QStringLiteral("Player"), true)},
                     {soundDevice(5, QStringLiteral("mic"), QStringLiteral("Only Microphone"))});
    rig.outputs.settable.clear();
    rig.start(1);
    VolumeMixerSection view(*rig.mixer, rig.outputs);
    view.show();
    // No output choice at all, no Sound slider for an output whose volume cannot be set.
    EXPECT_TRUE(shown<QWidget>(view, QStringLiteral("outputCard")).isEmpty());
    EXPECT_TRUE(shown<QWidget>(view, QStringLiteral("soundSlider")).isEmpty());
    EXPECT_FALSE(appOutput(view, QStringLiteral("Player"))->isVisibleTo(&view));
    EXPECT_TRUE(appBlock(view, QStringLiteral("Player"))->findChild<UI::PanelLevelSlider*>()->isVisibleTo(&view));
    EXPECT_EQ(appBlock(view, QStringLiteral("Player"))->findChild<UI::PanelLevelSlider*>()->ceiling(), 1.0);
    // One microphone: its name as text, not a menu.
    EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("microphonePicker"))->isVisibleTo(&view));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("microphoneName"))->text(), QStringLiteral("Only Microphone"));
    EXPECT_TRUE(shown<QWidget>(view, QStringLiteral("ownAudioNote")).isEmpty());

    // The app goes: "No apps are using audio".
    Platform::SoundSnapshot quiet = rig.server.snapshot();
    quiet.streams.clear();
    quiet.defaultOutputUid = QStringLiteral("missing");
    rig.server.change(quiet);
    EXPECT_TRUE(eventually([&] { return view.findChild<QLabel*>(QStringLiteral("noApps"))->isVisibleTo(&view); }));
    EXPECT_TRUE(shown<QWidget>(view, QStringLiteral("ownAudioNote")).isEmpty());
}

// The Sound slider follows the output while the section shows; hidden,
// nothing watches the output.
TEST(VolumeMixerSection, TheSoundSliderFollowsTheOutputOnlyWhileShown)
{
    MixerViewRig rig({soundDevice(1, QStringLiteral("speakers"), QStringLiteral("Speakers"))}, {});
    rig.start(0);
    VolumeMixerSection view(*rig.mixer, rig.outputs);
    view.show();
    const auto* module = view.findChild<UI::SliderModule*>(QStringLiteral("soundSlider"));
    ASSERT_TRUE(module);
    EXPECT_FLOAT_EQ(module->slider()->value(), 0.6);
    rig.outputs.volumes.insert(1, 0.3f);
    rig.outputs.announceChange();
    EXPECT_FLOAT_EQ(module->slider()->value(), 0.3);

    view.hide();
    EXPECT_FALSE(rig.outputs.isWatched());
}

// Without a sound server the apps card and the home tile say that none
// answers, not that no app plays.
TEST(VolumeMixerSection, WithNoSoundServerItSaysNoneAnswers)
{
    MixerViewRig rig({}, {});
    rig.server.state.reset();
    rig.mixer =
        std::make_unique<VolumeMixerService>(rig.tick, rig.server, rig.settings, rig.record, VolumeMixerService::Owners{});
    rig.mixer->start(0.05);
    VolumeMixerSection view(*rig.mixer, rig.outputs);
    view.show();
    const QLabel* noApps = view.findChild<QLabel*>(QStringLiteral("noApps"));
    EXPECT_TRUE(eventually([&] { return noApps->text().startsWith(QStringLiteral("No sound server answers")); }));
    EXPECT_TRUE(noApps->isVisibleTo(&view));
    EXPECT_EQ(MixerSectionModel::tileText(rig.mixer->serverAnswers()), QStringLiteral("No sound server"));

    rig.server.change(Platform::SoundSnapshot{});
    EXPECT_TRUE(eventually([&] { return noApps->text() == QStringLiteral("No apps are using audio"); }));
    EXPECT_EQ(MixerSectionModel::tileText(rig.mixer->serverAnswers()), QStringLiteral("Per-app levels"));
}

TEST(PillMenu, CutsALongTitleKeepsItsHeightEmptyAndShowsSeparators)
{
    UI::PillMenu pill(QStringLiteral("A very long output device name that cannot fit"), Qt::black, QStringLiteral("Output"),
                      [](QMenu& menu) {
                          menu.addAction(QStringLiteral("One"));
                          menu.addSeparator();
                          menu.addAction(QStringLiteral("Two"));
                      });
    pill.resize(118, UI::PillMenu::pillHeight);
    EXPECT_TRUE(pill.shownTitle().endsWith(u'…'));
    EXPECT_EQ(pill.accessibleName(), QStringLiteral("Output"));
    EXPECT_EQ(pill.accessibleDescription(), pill.title());
    EXPECT_EQ(menuTexts(pill), (QStringList{QStringLiteral("One"), QStringLiteral("---"), QStringLiteral("Two")}));
    // Filled afresh each time, never twice over.
    EXPECT_EQ(menuTexts(pill).size(), 3);
    pill.setTitle(QString());
    EXPECT_EQ(pill.sizeHint().height(), UI::PillMenu::pillHeight);
    EXPECT_EQ(pill.height(), UI::PillMenu::pillHeight);
}

// An app without a desktop entry shows the icon its stream names, a theme
// icon by a plain name only; with neither it gets the theme's generic sound
// icon, never the faint square of an app with no icon at all.
TEST(VolumeMixerSection, AnAppsIconComesFromItsEntryElseFromItsStreamElseIsTheGenericSoundIcon)
{
    QPixmap drawn(16, 16);
    drawn.fill(Qt::red);
    const QIcon entry(drawn);
    const VolumeMixerSection::AppIcon fromEntry = [&entry](const QString& desktopId) {
        return desktopId == QStringLiteral("org.example.Listed") ? entry : QIcon();
    };
    const QString streamIcon = QStringLiteral("audio-headphones");
    EXPECT_EQ(VolumeMixerSection::iconOf(QStringLiteral("org.example.Listed"), streamIcon, fromEntry).cacheKey(), entry.cacheKey());
    EXPECT_TRUE(VolumeMixerSection::iconOf(QStringLiteral("paplay"), streamIcon, fromEntry).name().startsWith(streamIcon));
    EXPECT_TRUE(VolumeMixerSection::iconOf(QString(), streamIcon, {}).name().startsWith(streamIcon));
    for (const char* unusable : {"", "../../icons/audio-headphones", "no-such-icon-anywhere"}) {
        const QIcon shown = VolumeMixerSection::iconOf(QStringLiteral("paplay"), QString::fromLatin1(unusable), fromEntry);
        EXPECT_EQ(shown.name(), QStringLiteral("audio-x-generic")) << unusable;
        const QImage picture = shown.pixmap(20).toImage();
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                opaque += qAlpha(picture.pixel(x, y)) > 64;
        EXPECT_GT(opaque, 40) << unusable << ": draws a figure";
    }
}
