#include "Features/Palette/Engine/ActionMatcher.h"
#include "Features/Palette/Rows/Apps/AppHiding.h"
#include "Features/Palette/Rows/Commands/SystemCommandRows.h"
#include "Features/Palette/Rows/Commands/SystemCommandsSource.h"
#include "Features/Palette/Rows/Commands/SystemSoundCommands.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Audio/Fake/FakeAudioOutputDevices.h"
#include "Platform/Desktop/Fake/FakeFileManager.h"
#include "Platform/Desktop/Fake/FakeSessionActions.h"
#include "Platform/Desktop/Fake/FakeWindowSystem.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>

using Features::Palette::ActionMatcher;
using Features::Palette::SystemCommandRows;
using Features::Palette::SystemSoundCommands;

namespace {

const Shell::Action& systemRow(const QList<Shell::Action>& rows, const QString& id)
{
    for (const Shell::Action& row : rows)
        if (row.id() == id)
            return row;
    throw std::runtime_error(id.toStdString());
}

struct SoundDesk {
    Platform::Fake::FakeAudioOutputDevices outputs;
    QList<std::pair<QString, QString>> overlays;
    QStringList failures;
    SystemSoundCommands commands{outputs,
                                 [this](const QString& text, const QString& symbol) { overlays.append({text, symbol}); },
                                 [this](const QString& sentence) { failures.append(sentence); }};

    SoundDesk(float level, std::optional<bool> muted = false)
    {
        outputs.devices = {{1, QStringLiteral("Speakers"), QStringLiteral("alsa_output.speakers")}};
        outputs.defaultDevice = 1;
        outputs.settable = {1};
        outputs.volumes.insert(1, level);
        if (muted)
            outputs.muted.insert(1, *muted);
    }
};

Platform::DesktopWindow hideableWindow(quint64 id, qint32 pid, int index, bool minimised = false)
{
    Platform::DesktopWindow window;
    window.id = id;
    window.pid = pid;
    window.index = index;
    window.isMinimised = minimised;
    return window;
}

void settleSystemWork(const Features::Palette::AppHiding& hiding)
{
    QElapsedTimer waited;
    waited.start();
    while (hiding.isBusy() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

TEST(SystemCommandRows, VolumeStepsTakeSixteenthsAsTheKeysDo)
{
    struct Case {
        float level;
        bool up;
        float expected;
        const char* overlay;
        const char* symbol;
    };
    const QList<Case> cases{
        {0.5f, true, 0.5625f, "Volume 56%", "speaker.wave.2.fill"},
        {0.5f, false, 0.4375f, "Volume 44%", "speaker.wave.2.fill"},
        {0.52f, false, 0.5f, "Volume 50%", "speaker.wave.2.fill"},
        {0.52f, true, 0.5625f, "Volume 56%", "speaker.wave.2.fill"},
        {1.0f, true, 1.0f, "Volume 100%", "speaker.wave.2.fill"},
        {0.0f, false, 0.0f, "Volume 0%", "speaker.slash"},
        // A hair under a step counts as on it.
        {0.4999f, true, 0.5f, "Volume 50%", "speaker.wave.2.fill"},
        {0.49996f, true, 0.5625f, "Volume 56%", "speaker.wave.2.fill"},
    };
    for (const Case& c : cases) {
        SoundDesk desk(c.level);
        desk.commands.step(c.up);
        EXPECT_FLOAT_EQ(desk.outputs.volumes.value(1), c.expected) << c.level << (c.up ? " up" : " down");
        ASSERT_EQ(desk.overlays.size(), 1);
        EXPECT_EQ(desk.overlays.first().first, QString::fromLatin1(c.overlay));
        EXPECT_EQ(desk.overlays.first().second, QString::fromLatin1(c.symbol));
    }
}

TEST(SystemCommandRows, StepUpUnmutesStepDownLeavesTheMuteAndMuteToggles)
{
    SoundDesk up(0.5f, true);
    up.commands.step(true);
    EXPECT_FALSE(up.outputs.muted.value(1));

    SoundDesk down(0.5f, true);
    down.commands.step(false);
    EXPECT_TRUE(down.outputs.muted.value(1));

    down.commands.toggleMute();
    EXPECT_FALSE(down.outputs.muted.value(1));
    EXPECT_EQ(down.overlays.last().first, QStringLiteral("Sound on"));
    down.commands.toggleMute();
    EXPECT_TRUE(down.outputs.muted.value(1));
    EXPECT_EQ(down.overlays.last(), std::pair(QStringLiteral("Sound muted"), QStringLiteral("speaker.slash.fill")));

    EXPECT_TRUE(down.failures.isEmpty());

    // What changes nothing says why, whatever the rows read at opening.
    SoundDesk noControl(0.5f, std::nullopt);
    noControl.commands.toggleMute();
    EXPECT_TRUE(noControl.overlays.isEmpty());
    EXPECT_EQ(noControl.failures, QStringList{"This output has no mute control."});
    SoundDesk noDevice(0.5f);
    noDevice.outputs.defaultDevice = 0;
    noDevice.commands.step(true);
    noDevice.commands.toggleMute();
    EXPECT_FLOAT_EQ(noDevice.outputs.volumes.value(1), 0.5f);
    EXPECT_TRUE(noDevice.overlays.isEmpty());
    EXPECT_EQ(noDevice.failures, (QStringList(2, "No sound output answers, so nothing was changed.")));
    SoundDesk fixed(0.5f);
    fixed.outputs.settable.clear();
    fixed.commands.step(true);
    EXPECT_TRUE(fixed.overlays.isEmpty());
    EXPECT_EQ(fixed.failures, QStringList{"The sound server did not change the output."});
}

TEST(SystemCommandRows, TitlesAndRequirementsFollowTheOpening)
{
    // The palette's own app in front: no app to hide.
    SystemCommandRows::State alone;
    QList<Shell::Action> rows = SystemCommandRows::rows(alone, {});
    EXPECT_EQ(systemRow(rows, QStringLiteral("system.hideFront")).title(), QStringLiteral("Minimise the app in front"));
    EXPECT_EQ(systemRow(rows, QStringLiteral("system.hideFront")).requirement(), QStringLiteral("No app in front"));
    EXPECT_EQ(systemRow(rows, QStringLiteral("system.mute")).requirement(), QStringLiteral("No output device"));
    EXPECT_EQ(systemRow(rows, QStringLiteral("system.volumeUp")).requirement(), QStringLiteral("No output device"));
    SystemCommandRows::State noServer;
    noServer.soundServerAnswers = false;
    EXPECT_EQ(systemRow(SystemCommandRows::rows(noServer, {}), QStringLiteral("system.mute")).requirement(),
              QStringLiteral("No sound server answers"));
    EXPECT_EQ(systemRow(rows, QStringLiteral("system.openTrash")).subtitle(),
              QStringLiteral("Shows it in the file manager; nothing is emptied"));

    SystemCommandRows::State front{QStringLiteral("Text Editor"), 30, SystemCommandRows::Output{0.5f, false, std::nullopt}};
    front.hasSessionDialogs = false;
    rows = SystemCommandRows::rows(front, {});
    EXPECT_EQ(systemRow(rows, QStringLiteral("system.hideFront")).title(), QStringLiteral("Minimise Text Editor"));
    EXPECT_FALSE(systemRow(rows, QStringLiteral("system.hideFront")).requirement());
    EXPECT_EQ(systemRow(rows, QStringLiteral("system.hideOthers")).title(), QStringLiteral("Minimise every app but Text Editor"));
    EXPECT_TRUE(systemRow(rows, QStringLiteral("system.hideOthers")).needsFrontmostApp());
    EXPECT_EQ(systemRow(rows, QStringLiteral("system.mute")).title(), QStringLiteral("Mute the sound"));
    EXPECT_EQ(systemRow(rows, QStringLiteral("system.mute")).requirement(), QStringLiteral("This output has no mute control"));
    EXPECT_EQ(systemRow(rows, QStringLiteral("system.volumeDown")).requirement(),
              QStringLiteral("This output has no software volume"));
    for (const char* session : {"restart", "shutDown", "logOut"})
        EXPECT_EQ(systemRow(rows, QStringLiteral("system.session.") + QLatin1String(session)).requirement(),
                  SystemCommandRows::noSessionDialog);

    // Without a window manager nothing minimises: the rows say why rather
    // than do nothing.
    SystemCommandRows::State bare = front;
    bare.hasWindowManager = false;
    rows = SystemCommandRows::rows(bare, {});
    for (const char* id : {"system.hideFront", "system.hideOthers", "system.showAll"})
        EXPECT_EQ(systemRow(rows, QString::fromLatin1(id)).requirement(), QStringLiteral("Minimising apps needs a window manager"))
            << id;

    front.output = SystemCommandRows::Output{0.5f, true, true};
    rows = SystemCommandRows::rows(front, {});
    EXPECT_EQ(systemRow(rows, QStringLiteral("system.mute")).title(), QStringLiteral("Unmute the sound"));
    EXPECT_EQ(systemRow(rows, QStringLiteral("system.mute")).symbol(), QStringLiteral("speaker.wave.2"));
    EXPECT_FALSE(systemRow(rows, QStringLiteral("system.volumeUp")).requirement());

    // Every row waits for typing.
    for (const Shell::Action& row : rows)
        EXPECT_TRUE(row.isSearchOnly()) << row.id().toStdString();
}

TEST(SystemCommandRows, TypingSystemFindsTheHideRowsButNotTheSessionDialogs)
{
    const QList<Shell::Action> rows =
        SystemCommandRows::rows({.frontName = QStringLiteral("Files"), .frontPid = 20}, {});
    const auto terms = ActionMatcher::terms(QStringLiteral("system"));
    QStringList found;
    for (const Shell::Action& row : rows)
        if (ActionMatcher::score(row, terms))
            found.append(row.id());
    EXPECT_EQ(found, (QStringList{QStringLiteral("system.hideFront"), QStringLiteral("system.hideOthers"),
                                  QStringLiteral("system.showAll"), QStringLiteral("system.openTrash")}));
    EXPECT_TRUE(ActionMatcher::score(systemRow(rows, QStringLiteral("system.session.shutDown")),
                                     ActionMatcher::terms(QStringLiteral("power off"))));
    // Named for what they do here, still found by the word a person types.
    EXPECT_TRUE(ActionMatcher::score(systemRow(rows, QStringLiteral("system.hideFront")),
                                     ActionMatcher::terms(QStringLiteral("hide files"))));
    EXPECT_EQ(systemRow(rows, QStringLiteral("system.session.restart")).group(), QStringLiteral("System"));
}

TEST(SystemCommandRows, HidingMinimisesOnlyWhatWasShownAndShowAllBringsBackOnlyThat)
{
    Platform::Fake::FakeWindowSystem windows;
    Platform::Fake::FakeRunningApplications running;
    running.setApplications({{QStringLiteral("tessary"), QStringLiteral("Tessary"), 1, std::nullopt, {10}, true},
                             {QStringLiteral("editor"), QStringLiteral("Editor"), 30, std::nullopt, {31, 32}, true},
                             {QStringLiteral("editor"), QStringLiteral("Editor"), 33, std::nullopt, {34}, true},
                             {QStringLiteral("files"), QStringLiteral("Files"), 40, std::nullopt, {41}, true},
                             {QStringLiteral("panel"), QStringLiteral("Panel"), 50, std::nullopt, {}, false}});
    // 32 was minimised by the person before anything was hidden.
    windows.setWindows({{30, {hideableWindow(31, 30, 0), hideableWindow(32, 30, 1, true)}},
                        {33, {hideableWindow(34, 33, 0)}},
                        {40, {hideableWindow(41, 40, 0)}}});

    Features::Palette::AppHiding hiding(windows, running, 1);
    hiding.hideApp(30);
    settleSystemWork(hiding);
    const auto sortedWindows = [](QList<quint64> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_EQ(sortedWindows(windows.minimised), (QList<quint64>{31, 34}));

    hiding.hideOthers(30);
    settleSystemWork(hiding);
    EXPECT_EQ(sortedWindows(windows.minimised), (QList<quint64>{31, 34, 41}));

    // What the window manager now reports: ours minimised, and the person's 32 still so.
    windows.setWindows({{30, {hideableWindow(31, 30, 0, true), hideableWindow(32, 30, 1, true)}},
                        {33, {hideableWindow(34, 33, 0, true)}},
                        {40, {hideableWindow(41, 40, 0)}}});
    hiding.showAll();
    settleSystemWork(hiding);
    // 41 was shown again by the person meanwhile; 32 stays minimised.
    EXPECT_EQ(sortedWindows(windows.mappedBack), (QList<quint64>{31, 34}));
    EXPECT_TRUE(hiding.hidden().isEmpty());
}

TEST(SystemCommandRows, TheSourceAsksTheSessionOnceAndSaysWhenNoDialogShowed)
{
    Platform::Fake::FakeAudioOutputDevices outputs;
    Platform::Fake::FakeWindowSystem windows;
    Platform::Fake::FakeRunningApplications running;
    Platform::Fake::FakeFileManager fileManager;
    Platform::Fake::FakeSessionActions session;
    session.offersDialogs = false;
    session.failure = QStringLiteral("This desktop shows no dialog before the session ends.");
    QStringList failures;
    Features::Palette::SystemCommandsSource source({outputs, windows, running, fileManager, session, 1, {},
                                                    [&failures](const QString& text) { failures.append(text); }});
    Shell::PaletteOpening opening{.generation = 1, .appName = QStringLiteral("Tessary"), .appProcessId = 1};
    QList<Shell::Action> rows = source.rows(opening);
    // The first opening answers before the check: offered until told.
    rows = source.rows(opening);
    EXPECT_EQ(systemRow(rows, QStringLiteral("system.hideFront")).requirement(), QStringLiteral("No app in front"));
    const Shell::Action& restart = systemRow(rows, QStringLiteral("system.session.restart"));
    EXPECT_EQ(restart.requirement(), SystemCommandRows::noSessionDialog);
    restart.run()();
    EXPECT_EQ(failures, QStringList{QStringLiteral("The desktop did not show the dialog")});
    systemRow(rows, QStringLiteral("system.openTrash")).run()();
    EXPECT_EQ(fileManager.trashShown, 1);
}
