#include "Core/Settings/Defaults.h"
#include "Features/Presentation/CoverPlacement.h"
#include "Features/Presentation/CoverWallpaper.h"
#include "Features/Presentation/PresentationMode.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Features::Presentation;
using Declared = PresentationSettings::Declared;

namespace {

// Notes every change presentation mode makes, in order.
struct PresentationRig {
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    QStringList events;
    bool keptAwake = false;
    std::optional<QString> keepAwakeRefusal;
    bool clipboardRunning = true;
    bool clipboardPaused = false;
    PresentationMode mode{defaults, {
        .coverDesktop = [this] { events.append("cover"); },
        .uncoverDesktop = [this] { events.append("uncover"); },
        .isKeptAwake = [this] { return keptAwake; },
        .keepAwake = [this]() -> Base::Result<void> {
            if (keepAwakeRefusal)
                return Base::failure(*keepAwakeRefusal);
            keptAwake = true;
            events.append("awake");
            return {};
        },
        .stopKeepingAwake = [this] { keptAwake = false; events.append("sleepy"); },
        .isRecordingClipboard = [this] { return clipboardRunning && !clipboardPaused; },
        .pauseClipboard = [this](bool paused) { clipboardPaused = paused; events.append(paused ? "pause" : "resume"); },
        .runShortcut = [this](const QString& name) { events.append("run " + name); },
        .showOverlay = [this](const QString& text, const QString&) { events.append(text); },
        .showFailure = [this](const QString& sentence) { events.append("failed: " + sentence); },
    }};

    void set(const Core::Setting<bool>& setting, bool on) { defaults.rules().write(setting, on); }
};

} // namespace

TEST(PresentationMode, UndoesWhatItChangedInReverseAndRunsTheShortcutsAroundIt)
{
    PresentationRig rig;
    rig.defaults.rules().write(Declared::startShortcutName, QStringLiteral("Begin"));
    rig.defaults.rules().write(Declared::endShortcutName, QStringLiteral("End"));
    rig.mode.start();
    rig.mode.start();
    EXPECT_TRUE(rig.mode.isOn());
    rig.mode.stop();
    rig.mode.stop();
    EXPECT_FALSE(rig.mode.isOn());
    EXPECT_EQ(rig.events, (QStringList{"cover", "awake", "pause", "run Begin", "Presenting", "resume", "sleepy",
                                       "uncover", "run End", "Presentation over"}));
}

// Without an idle inhibitor the screen would blank mid-presentation: the mode
// stays off, puts back what it had changed and says why.
TEST(PresentationMode, StaysOffAndSaysSoWhenTheScreenCannotBeKeptOn)
{
    PresentationRig rig;
    rig.defaults.rules().write(Declared::startShortcutName, QStringLiteral("Begin"));
    rig.keepAwakeRefusal = QStringLiteral("Nothing answers");
    rig.mode.start();
    EXPECT_FALSE(rig.mode.isOn());
    EXPECT_EQ(rig.events, (QStringList{"cover", "uncover", "failed: " + PresentationMode::notKeptAwake}));
    EXPECT_FALSE(rig.clipboardPaused);
    rig.mode.stop();
    EXPECT_EQ(rig.events.size(), 3) << "nothing to stop";

    rig.keepAwakeRefusal.reset();
    rig.events.clear();
    rig.mode.start();
    EXPECT_TRUE(rig.mode.isOn());
    EXPECT_EQ(rig.events, (QStringList{"cover", "awake", "pause", "run Begin", "Presenting"}));
}

TEST(PresentationMode, LeavesAloneWhatThePersonHadAndWhatItsSwitchesExclude)
{
    const struct {
        bool switchesOn;
        bool keptAwake;
        bool clipboardRunning;
        bool clipboardPaused;
        QStringList events;
    } cases[] = {
        {false, false, true, false, {"Presenting", "Presentation over"}},
        {true, true, true, true, {"cover", "Presenting", "uncover", "Presentation over"}},
        {true, false, false, false, {"cover", "awake", "Presenting", "sleepy", "uncover", "Presentation over"}},
    };
    for (const auto& c : cases) {
        PresentationRig rig;
        for (const auto* setting : {&Declared::hidesDesktop, &Declared::keepsAwake, &Declared::hidesMenuBarIcons,
                                    &Declared::pausesClipboard})
            rig.set(*setting, c.switchesOn);
        rig.keptAwake = c.keptAwake;
        rig.clipboardRunning = c.clipboardRunning;
        rig.clipboardPaused = c.clipboardPaused;
        rig.mode.start();
        rig.mode.stop();
        EXPECT_EQ(rig.events, c.events);
        EXPECT_EQ(rig.keptAwake, c.keptAwake);
        EXPECT_EQ(rig.clipboardPaused, c.clipboardPaused);
    }
}

TEST(CoverPlacement, FillsTheScreenCentredAndCropped)
{
    EXPECT_EQ(CoverPlacement::drawnRect({1000, 500}, {1440, 900}), QRectF(-180, 0, 1800, 900));
    EXPECT_EQ(CoverPlacement::drawnRect({500, 1000}, {1000, 1000}), QRectF(0, -500, 1000, 2000));
    EXPECT_EQ(CoverPlacement::drawnRect({0, 500}, {1440, 900}), QRectF(0, 0, 0, 500));
}

TEST(CoverWallpaper, OnlyALocalPictureWithinTheCapsIsShown)
{
    const struct {
        const char* address;
        std::optional<QString> path;
    } addresses[] = {
        {"file:///usr/share/backgrounds/a%20b.png", QStringLiteral("/usr/share/backgrounds/a b.png")},
        {"https://example.com/a.png", std::nullopt},
        {"file://elsewhere/a.png", std::nullopt},
        {"/usr/share/backgrounds/a.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& a : addresses)
        EXPECT_EQ(CoverWallpaper::localPath(QString::fromLatin1(a.address)), a.path) << a.address;

    QTemporaryDir folder;
    QFile text(folder.filePath("not-a-picture.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("hello");
    text.close();
    EXPECT_TRUE(CoverWallpaper::load(text.fileName()).isNull());
    EXPECT_TRUE(CoverWallpaper::load(folder.filePath("absent.png")).isNull());
    // A picture whose header claims more pixels than a cover may hold.
    QImage wide(9000, 9000, QImage::Format_Mono);
    wide.fill(0);
    ASSERT_TRUE(wide.save(folder.filePath("huge.png")));
    EXPECT_TRUE(CoverWallpaper::load(folder.filePath("huge.png")).isNull());
    QImage small(4, 2, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(folder.filePath("small.png")));
    EXPECT_EQ(CoverWallpaper::load(folder.filePath("small.png")).size(), QSize(4, 2));
}
