#include "Features/Wallpaper/WallpaperGalleryService.h"

#include "Core/Settings/SettingsRules.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Core/Wallpaper/WallpaperService.h"
#include "Features/Wallpaper/WallpaperSettings.h"
#include "Platform/Desktop/Fake/FakeWallpaperBackend.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Wallpaper::WallpaperGalleryService;
using Features::Wallpaper::WallpaperSettings;

namespace {

const Platform::WallpaperScreen galleryScreen{QStringLiteral("HDMI-1"), QStringLiteral("S1"), 0};

class WallpaperGalleryServiceTest : public testing::Test {
protected:
    WallpaperGalleryServiceTest()
    {
        desktop.setScreens({galleryScreen});
        desktop.show(galleryScreen, {QStringLiteral("/usr/share/backgrounds/original.png"), false, {}});
    }

    QString folderWith(const QString& name, const QStringList& pictures)
    {
        const QString path = root.filePath(name);
        QDir().mkpath(path);
        for (const QString& picture : pictures) {
            QFile file(path + u'/' + picture);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        return path;
    }

    void settle() { ASSERT_TRUE(eventually([this] { return !gallery.isBusy(); })); }
    QString shownNow() { return desktop.current(galleryScreen)->path; }

    QTemporaryDir root;
    Platform::Fake::FakeWallpaperBackend desktop;
    Platform::Fake::FakeUserDefaults settings;
    Core::SettingsRules rules{settings};
    Core::SystemStateRecord record{root.filePath(QStringLiteral("system-state.json"))};
    Core::WallpaperService wallpaper{desktop, rules, record};
    int picks = 0;
    WallpaperGalleryService gallery{wallpaper, rules, [this](int count) { return picks++ % count; }};
};

} // namespace

TEST_F(WallpaperGalleryServiceTest, OnlyTheNewestOfTwoQuickChoicesLands)
{
    const QString first = folderWith(QStringLiteral("first"), {QStringLiteral("a.png")});
    const QString second = folderWith(QStringLiteral("second"), {QStringLiteral("b.png"), QStringLiteral("c.png")});
    gallery.choose(first);
    gallery.choose(second);
    EXPECT_TRUE(gallery.isLoading());
    settle();
    EXPECT_FALSE(gallery.isLoading());
    EXPECT_EQ(gallery.folder(), second);
    EXPECT_EQ(gallery.images(), (QStringList{second + QStringLiteral("/b.png"), second + QStringLiteral("/c.png")}));
    EXPECT_EQ(rules.read(WallpaperSettings::galleryFolder), second);
    EXPECT_EQ(gallery.current(), QStringLiteral("/usr/share/backgrounds/original.png")) << "learnt from the screen";
}

TEST_F(WallpaperGalleryServiceTest, ShufflesOneAndTwoPicturesAndListsTheFolderAfresh)
{
    const QString one = folderWith(QStringLiteral("one"), {QStringLiteral("only.png")});
    gallery.choose(one);
    settle();
    gallery.set(one + QStringLiteral("/only.png"));
    settle();
    gallery.shuffleOnce();
    settle();
    EXPECT_EQ(desktop.setPaths().size(), 2) << "the only picture is set again";
    EXPECT_EQ(gallery.current(), one + QStringLiteral("/only.png"));

    const QString two = folderWith(QStringLiteral("two"), {QStringLiteral("a.png")});
    gallery.choose(two);
    settle();
    folderWith(QStringLiteral("two"), {QStringLiteral("b.png")});
    QStringList shown;
    for (int tick = 0; tick < 4; ++tick) {
        gallery.shuffleOnce();
        settle();
        shown.append(QFileInfo(shownNow()).fileName());
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("a.png"), QStringLiteral("b.png")}));
    EXPECT_EQ(gallery.images().size(), 2) << "a picture added since the listing is found";
    EXPECT_EQ(gallery.message(), std::nullopt);
}

TEST_F(WallpaperGalleryServiceTest, TheTimerExistsOnlyWhileTheSwitchAndAFolderSaySo)
{
    gallery.reconcileShuffle();
    EXPECT_FALSE(gallery.isShuffling());
    rules.write(WallpaperSettings::shuffleEnabled, true);
    gallery.reconcileShuffle();
    EXPECT_FALSE(gallery.isShuffling()) << "no folder";

    gallery.choose(folderWith(QStringLiteral("f"), {QStringLiteral("a.png")}));
    settings.setObject(WallpaperSettings::shuffleMinutes.key, qint64(3));
    gallery.reconcileShuffle();
    EXPECT_EQ(gallery.shuffleIntervalMilliseconds(), 5 * 60'000);
    gallery.setShuffleMinutes(1000);
    EXPECT_EQ(gallery.shuffleIntervalMilliseconds(), 240 * 60'000) << "a running timer takes the new interval";
    EXPECT_EQ(rules.read(WallpaperSettings::shuffleMinutes), 1000) << "stored as given";

    gallery.setShuffleEnabled(false);
    EXPECT_FALSE(gallery.isShuffling());
    gallery.setShuffleMinutes(45);
    EXPECT_FALSE(gallery.isShuffling()) << "only the setting changes while stopped";
    gallery.setShuffleEnabled(true);
    EXPECT_EQ(gallery.shuffleIntervalMilliseconds(), 45 * 60'000);
}

TEST_F(WallpaperGalleryServiceTest, ARestoreEndsTheShuffleAndOnlyAnEmptyHistoryLeavesItRunning)
{
    const QString folder = folderWith(QStringLiteral("f"), {QStringLiteral("a.png")});
    gallery.choose(folder);
    gallery.setShuffleEnabled(true);
    gallery.restore();
    EXPECT_TRUE(gallery.isShuffling()) << "nothing recorded: nothing happens";

    gallery.set(folder + QStringLiteral("/a.png"));
    settle();
    EXPECT_TRUE(gallery.canRestore());
    gallery.restore();
    EXPECT_FALSE(gallery.isShuffling());
    EXPECT_FALSE(rules.read(WallpaperSettings::shuffleEnabled));
    settle();
    EXPECT_EQ(gallery.message(), std::nullopt);
    EXPECT_EQ(gallery.current(), QStringLiteral("/usr/share/backgrounds/original.png"));
    EXPECT_FALSE(gallery.canRestore());
}

TEST_F(WallpaperGalleryServiceTest, AFailedSetStillMarksThePictureAndKeepsItsSentence)
{
    desktop.setRefusing(galleryScreen, true);
    const QString folder = folderWith(QStringLiteral("f"), {QStringLiteral("a.png")});
    gallery.set(folder + QStringLiteral("/a.png"));
    settle();
    EXPECT_EQ(gallery.current(), folder + QStringLiteral("/a.png"));
    EXPECT_EQ(gallery.message(), QStringLiteral("The desktop did not change the wallpaper on 1 screen."));
}
