#include "Core/Wallpaper/WallpaperService.h"

#include "Core/Settings/SettingsRules.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Core/Wallpaper/WallpaperHistorySettings.h"
#include "Platform/Desktop/Fake/FakeWallpaperBackend.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using Core::WallpaperHistory;
using Core::WallpaperService;
using Platform::DesktopWallpaper;
using Platform::WallpaperScreen;

namespace {

const WallpaperScreen left{QStringLiteral("HDMI-1"), QStringLiteral("A1"), 0};
const WallpaperScreen right{QStringLiteral("DP-2"), QStringLiteral("B2"), 1};

class WallpaperServiceTest : public testing::Test {
protected:
    WallpaperServiceTest() { desktop.setScreens({left, right}); }

    // A regular file in the test's folder, by name.
    QUrl picture(const QString& name)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QUrl::fromLocalFile(path);
    }

    QString shown(const WallpaperScreen& screen) { return desktop.current(screen).value_or(DesktopWallpaper{}).path; }

    std::optional<WallpaperHistory> onDisk()
    {
        return WallpaperHistory::decode(QJsonDocument(record.read(WallpaperService::area)).toJson());
    }

    QTemporaryDir folder;
    Platform::Fake::FakeWallpaperBackend desktop;
    Platform::Fake::FakeUserDefaults settings;
    Core::SettingsRules rules{settings};
    Core::SystemStateRecord record{folder.filePath(QStringLiteral("system-state.json"))};
    WallpaperService service{desktop, rules, record};
};

} // namespace

TEST(WallpaperServiceTypes, TakesPicturesByNameButNotDrawingsOrText)
{
    const struct {
        const char* path;
        bool image;
    } cases[] = {{"/home/ana/sea.png", true},    {"/home/ana/sea.JPG", true},      {"/home/ana/sea.heic", true},
                 {"/home/ana/logo.svg", false},  {"/home/ana/notes.txt", false}, {"/home/ana/noextension", false}};
    for (const auto& row : cases)
        EXPECT_EQ(WallpaperService::isImage(QUrl::fromLocalFile(QString::fromUtf8(row.path))), row.image) << row.path;
    EXPECT_FALSE(WallpaperService::isImage(QUrl(QStringLiteral("https://example.com/sea.png"))));
}

TEST_F(WallpaperServiceTest, SettingTwiceKeepsWhatWasShownBeforeTheFirstAndARestorePutsThatBack)
{
    desktop.show(left, {QStringLiteral("/usr/share/backgrounds/original.png"), false, {}});
    desktop.show(right, {QStringLiteral("/usr/share/backgrounds/other.png"), false, {}});

    EXPECT_TRUE(service.set(picture(QStringLiteral("first.png")), {left, right}));
    EXPECT_TRUE(service.set(picture(QStringLiteral("second.png")), {left, right}));
    EXPECT_EQ(shown(left), folder.filePath(QStringLiteral("second.png")));
    EXPECT_EQ(service.history().previous.value(left.identifier()).path, QStringLiteral("/usr/share/backgrounds/original.png"));
    EXPECT_TRUE(service.hasRecord());

    const auto summary = service.restoreSummary({left, right});
    EXPECT_TRUE(summary.available);
    EXPECT_EQ(summary.detail, QStringLiteral("original.png, other.png"));

    const auto outcome = service.restore({left, right});
    EXPECT_EQ(outcome.text, QStringLiteral("Wallpaper restored"));
    EXPECT_FALSE(outcome.opensSettings);
    EXPECT_EQ(shown(left), QStringLiteral("/usr/share/backgrounds/original.png"));
    EXPECT_EQ(shown(right), QStringLiteral("/usr/share/backgrounds/other.png"));
    EXPECT_TRUE(record.read(WallpaperService::area).isEmpty()) << "an empty history is not kept";
    EXPECT_FALSE(service.hasRecord());
    EXPECT_EQ(service.restoreSummary({left, right}).detail, QStringLiteral("Tessary has not changed the wallpaper"));
    EXPECT_EQ(service.restore({left, right}).text, QStringLiteral("The earlier wallpaper could not be put back."));
}

TEST_F(WallpaperServiceTest, AnUnpluggedScreenKeepsItsEntryUntilItComesBack)
{
    desktop.show(left, {QStringLiteral("/p/left.png"), false, {}});
    desktop.show(right, {QStringLiteral("/p/right.png"), false, {}});
    EXPECT_TRUE(service.set(picture(QStringLiteral("new.png")), {left, right}));

    EXPECT_EQ(service.restore({left}).text, QStringLiteral("Wallpaper restored"));
    EXPECT_EQ(service.history().previous.keys(), QStringList{right.identifier()});

    EXPECT_EQ(service.restore({left, right}).text, QStringLiteral("Wallpaper restored"));
    EXPECT_EQ(shown(right), QStringLiteral("/p/right.png"));
    EXPECT_TRUE(service.history().isEmpty());
}

TEST_F(WallpaperServiceTest, IdenticalMonitorsOnTwoOutputsEachGetTheirOwnWallpaperBack)
{
    // The same model twice gives the same serial (or none): the output tells them apart.
    const WallpaperScreen first{QStringLiteral("HDMI-1"), QString(), 0};
    const WallpaperScreen second{QStringLiteral("HDMI-2"), QString(), 1};
    desktop.setScreens({first, second});
    desktop.show(first, {QStringLiteral("/p/one.png"), false, {}});
    desktop.show(second, {QStringLiteral("/p/two.png"), false, {}});

    EXPECT_TRUE(service.set(picture(QStringLiteral("new.png")), {first, second}));
    EXPECT_EQ(service.history().previous.size(), 2);
    service.restore({first, second});
    EXPECT_EQ(shown(first), QStringLiteral("/p/one.png"));
    EXPECT_EQ(shown(second), QStringLiteral("/p/two.png"));
}

TEST_F(WallpaperServiceTest, ADynamicWallpaperIsDroppedWithASentenceThatSendsToTheDesktopsSettings)
{
    desktop.show(left, {QStringLiteral("/p/b.jpg"), false, {}});
    desktop.show(right, {QStringLiteral("/usr/share/backgrounds/slideshow"), true, {}});
    EXPECT_TRUE(service.set(picture(QStringLiteral("new.png")), {left, right}));

    EXPECT_EQ(service.restoreSummary({left, right}).detail, QStringLiteral("b.jpg. A dynamic one cannot be put back exactly"));
    EXPECT_EQ(service.restoreSummary({right}).detail,
              QStringLiteral("It was a dynamic wallpaper, which the desktop does not let an app set back. Choose it "
                             "again in the desktop's Settings"));
    const auto outcome = service.restore({left, right});
    EXPECT_EQ(outcome.text, QStringLiteral("Restored what could be. A dynamic wallpaper has to be chosen again in the "
                                           "desktop's Settings."));
    EXPECT_TRUE(outcome.opensSettings);
    EXPECT_TRUE(service.history().isEmpty());
    EXPECT_EQ(desktop.putBacks(), 1) << "the folder is not set back";
}

TEST_F(WallpaperServiceTest, TheDetailListsNamesByCharacterCodesOncePerScreen)
{
    desktop.show(left, {QStringLiteral("/p/b.jpg"), false, {}});
    desktop.show(right, {QStringLiteral("/q/a.png"), false, {}});
    const WallpaperScreen third{QStringLiteral("DP-3"), QString(), 2};
    desktop.show(third, {QStringLiteral("/r/B.png"), false, {}});
    EXPECT_TRUE(service.set(picture(QStringLiteral("new.png")), {left, right, third}));
    EXPECT_EQ(service.restoreSummary({left, right, third}).detail, QStringLiteral("B.png, a.png, b.jpg"));
}

TEST_F(WallpaperServiceTest, RefusalsAreCountedAndRecordedEntriesStay)
{
    desktop.show(left, {QStringLiteral("/p/left.png"), false, {}});
    desktop.show(right, {QStringLiteral("/p/right.png"), false, {}});
    desktop.setRefusing(left, true);
    EXPECT_EQ(service.set(picture(QStringLiteral("new.png")), {left, right}).error(),
              QStringLiteral("The desktop did not change the wallpaper on 1 screen."));
    desktop.setRefusing(right, true);
    EXPECT_EQ(service.set(picture(QStringLiteral("new.png")), {left, right}).error(),
              QStringLiteral("The desktop did not change the wallpaper on 2 screens."));
    EXPECT_EQ(service.history().previous.size(), 2);

    EXPECT_EQ(service.restore({left, right}).text, QStringLiteral("The earlier wallpaper could not be put back."));
    EXPECT_EQ(service.history().previous.size(), 2) << "a refused restore keeps its entry";
}

TEST_F(WallpaperServiceTest, RefusesWhatItCannotSetWithoutTouchingTheHistory)
{
    desktop.show(left, {QStringLiteral("/p/left.png"), false, {}});
    const QString fifo = folder.filePath(QStringLiteral("x.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(service.set(QUrl::fromLocalFile(fifo), {left}).error(), QStringLiteral("That is not a picture."));
    EXPECT_EQ(service.set(picture(QStringLiteral("logo.svg")), {left}).error(), QStringLiteral("That is not a picture."));
    EXPECT_EQ(service.set(QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing.png"))), {left}).error(),
              QStringLiteral("That is not a picture."));
    desktop.setCanSet(false);
    EXPECT_EQ(service.set(picture(QStringLiteral("sea.png")), {left}).error(),
              QStringLiteral("This desktop gives Tessary no way to set the wallpaper."));
    EXPECT_TRUE(desktop.setPaths().isEmpty());
    EXPECT_TRUE(record.read(WallpaperService::area).isEmpty());
}

TEST_F(WallpaperServiceTest, AnEmptyScreenListWritesNothingAndSucceeds)
{
    EXPECT_TRUE(service.set(picture(QStringLiteral("sea.png")), {}));
    EXPECT_TRUE(desktop.setPaths().isEmpty());
    EXPECT_TRUE(record.read(WallpaperService::area).isEmpty());
}

TEST_F(WallpaperServiceTest, TheDesktopsOwnSettingsComeBackWithThePicture)
{
    const QMap<QString, QString> gnome{{QStringLiteral("picture-uri"), QStringLiteral("file:///p/light.png")},
                                       {QStringLiteral("picture-uri-dark"), QStringLiteral("file:///p/dark.png")},
                                       {QStringLiteral("picture-options"), QStringLiteral("spanned")}};
    desktop.show(left, {QStringLiteral("/p/light.png"), false, gnome});
    EXPECT_TRUE(service.set(picture(QStringLiteral("new.png")), {left}));
    EXPECT_EQ(onDisk()->previous.value(left.identifier()).desktop, gnome);
    service.restore({left});
    EXPECT_EQ(desktop.current(left)->desktop, gnome);
}

TEST_F(WallpaperServiceTest, TheLegacyRecordIsAdoptedIntoAnEmptyHistoryOnlyAndAlwaysRemoved)
{
    const QString legacy = Core::WallpaperHistorySettings::legacyKey;
    settings.setObject(legacy, Platform::SettingsValue::Dictionary{
                                   {QStringLiteral("69733382"), QStringLiteral("/p/old.png")},
                                   {QStringLiteral("2"), folder.path()}});
    const WallpaperHistory adopted = service.history();
    EXPECT_FALSE(settings.object(legacy));
    EXPECT_EQ(adopted.previous.value(QStringLiteral("69733382")), (WallpaperHistory::Entry{QStringLiteral("/p/old.png"), false, {}}));
    EXPECT_TRUE(adopted.previous.value(QStringLiteral("2")).isFolder);
    EXPECT_EQ(onDisk(), adopted) << "recorded at once";

    settings.setObject(legacy, Platform::SettingsValue::Dictionary{{QStringLiteral("5"), QStringLiteral("/p/x.png")}});
    EXPECT_EQ(service.history(), adopted) << "a history that holds entries drops the legacy one";
    EXPECT_FALSE(settings.object(legacy));

    settings.setObject(legacy, Platform::SettingsValue::Dictionary{{QStringLiteral("5"), qint64(3)}});
    service.setHistory({});
    EXPECT_TRUE(service.history().isEmpty()) << "a record with a value that is not text is dropped whole";
    EXPECT_FALSE(settings.object(legacy));
}

TEST_F(WallpaperServiceTest, AStoredHistoryThatDoesNotDecodeReadsEmptyAndIsReplaced)
{
    record.write(WallpaperService::area, QJsonObject{{"previous", QJsonObject{{"x", QJsonObject{{"path", 1}}}}}});
    EXPECT_TRUE(service.history().isEmpty());
    desktop.show(left, {QStringLiteral("/p/left.png"), false, {}});
    EXPECT_TRUE(service.set(picture(QStringLiteral("sea.png")), {left}));
    EXPECT_EQ(service.history().previous.size(), 1);
}

TEST_F(WallpaperServiceTest, OpensTheDesktopsSettingsThroughTheBackend)
{
    service.openSettings();
    EXPECT_EQ(desktop.settingsOpened(), 1);
}

namespace {

// Reads the record afresh from its file as it changes the wallpaper, as a
// launch after a kill at that moment would.
class RecordReadingDesktop : public Platform::Fake::FakeWallpaperBackend {
public:
    explicit RecordReadingDesktop(QString path) : m_path(std::move(path)) {}
    int set(const QString& path, const Platform::WallpaperScreens& screens) override
    {
        onDisk.append(Core::SystemStateRecord(m_path).read(WallpaperService::area));
        return FakeWallpaperBackend::set(path, screens);
    }

    QList<QJsonObject> onDisk;

private:
    QString m_path;
};

} // namespace

TEST_F(WallpaperServiceTest, WhatAKilledRunChangedIsPutBackByTheNextLaunch)
{
    RecordReadingDesktop screens(record.path());
    screens.setScreens({left, right});
    screens.show(left, {QStringLiteral("/p/left.png"), false, {}});
    screens.show(right, {QStringLiteral("/p/right.png"), false, {}});
    {
        Platform::Fake::FakeUserDefaults lostWithTheRun;
        Core::SettingsRules runRules{lostWithTheRun};
        WallpaperService running(screens, runRules, record);
        EXPECT_TRUE(running.set(picture(QStringLiteral("new.png")), {left, right}));
    } // killed before the settings' delayed write
    ASSERT_EQ(screens.onDisk.size(), 1);
    EXPECT_EQ(screens.onDisk[0].value("previous").toObject().keys(),
              (QStringList{right.identifier(), left.identifier()}))
        << "recorded before the wallpaper changed";

    Core::SystemStateRecord relaunched(record.path());
    WallpaperService next(screens, rules, relaunched);
    EXPECT_TRUE(next.hasRecord());
    EXPECT_TRUE(next.set(picture(QStringLiteral("newer.png")), {left, right}));
    EXPECT_EQ(next.restore({left, right}).text, QStringLiteral("Wallpaper restored"));
    EXPECT_EQ(screens.current(left)->path, QStringLiteral("/p/left.png")) << "the person's own, not the run's";
    EXPECT_EQ(screens.current(right)->path, QStringLiteral("/p/right.png"));
    EXPECT_TRUE(relaunched.read(WallpaperService::area).isEmpty());
}

TEST_F(WallpaperServiceTest, NoWallpaperChangesUnlessWhatToPutBackIsRecorded)
{
    Core::SystemStateRecord nowhere(folder.filePath(QStringLiteral("gone/system-state.json")));
    WallpaperService unrecorded(desktop, rules, nowhere);
    desktop.show(left, {QStringLiteral("/p/left.png"), false, {}});
    const WallpaperHistory older{{{right.identifier(), {QStringLiteral("/p/right.png"), false, {}}}}};
    rules.write(Core::WallpaperHistorySettings::previous, older);
    EXPECT_EQ(unrecorded.set(picture(QStringLiteral("new.png")), {left}).error(),
              QStringLiteral("Tessary could not save the wallpaper to put back, so it changed nothing."));
    EXPECT_TRUE(desktop.setPaths().isEmpty());
    EXPECT_EQ(rules.read(Core::WallpaperHistorySettings::previous), older)
        << "an older build's history stays where it is until the record holds it";
}

// An older build kept the history in the settings.
TEST_F(WallpaperServiceTest, AnOlderBuildsHistoryIsCarriedIntoTheRecordOnce)
{
    rules.write(Core::WallpaperHistorySettings::previous,
                WallpaperHistory{{{left.identifier(), {QStringLiteral("/p/left.png"), false, {}}},
                                  {right.identifier(), {QStringLiteral("/p/old-right.png"), false, {}}}}});
    const WallpaperHistory kept{{{right.identifier(), {QStringLiteral("/p/right.png"), false, {}}}}};
    ASSERT_TRUE(record.write(WallpaperService::area, QJsonDocument::fromJson(kept.encode()).object()));
    const WallpaperHistory carried{{{left.identifier(), {QStringLiteral("/p/left.png"), false, {}}},
                                    {right.identifier(), {QStringLiteral("/p/right.png"), false, {}}}}};
    EXPECT_EQ(service.history(), carried) << "what the record holds wins";
    EXPECT_EQ(onDisk(), carried);
    EXPECT_FALSE(settings.object(Core::WallpaperHistorySettings::previous.key));
    EXPECT_TRUE(service.hasRecord());
}
