#include "Features/AppUpdates/AppUpdateCheck.h"
#include "Features/AppUpdates/AppUpdateListing.h"
#include "Features/AppUpdates/AppUpdatesPageModel.h"
#include "Features/Uninstaller/InstalledApp.h"

#include <gtest/gtest.h>

using namespace Features::AppUpdates;

namespace {

const QByteArray updateTestSha = "0123456789abcdef0123456789abcdef01234567";
const QUrl updateTestFeed("https://example.org/downloads/App-x86_64.AppImage.zsync");

UpdatableApp updateTestAppImage(std::optional<QString> version = QString("2.0"))
{
    UpdatableApp app;
    app.path = "/home/ana/Applications/App.AppImage";
    app.desktopID = "org.example.App";
    app.name = "App";
    app.shortVersion = version;
    app.feedURL = updateTestFeed;
    return app;
}

UpdatableApp updateTestPackaged(SoftwareManager manager, QString package)
{
    UpdatableApp app;
    app.path = "/usr/share/applications/" + package + ".desktop";
    app.desktopID = package;
    app.name = package;
    app.shortVersion = "1:1.0-1";
    app.isFromAppStore = true;
    app.manager = manager;
    app.package = std::move(package);
    return app;
}

AppUpdateOutcome updateTestOutcomeOf(const AppUpdateCheck::Step& step)
{
    return std::get<AppUpdateOutcome>(step);
}

} // namespace

TEST(AppUpdateCheck, DecidesInTheFixedOrder)
{
    const CaskApp newer{"app", {"App.AppImage"}, QString("3.0")};
    const CaskApp current{"app", {"App.AppImage"}, std::nullopt};
    SystemUpdates system;
    system.apt = QHash<QString, QString>{{"gimp", "2.10.34-1"}};
    system.flatpak = QHash<QString, QString>{{"org.example.Flat", ""}};

    // A cask with a newer version wins over every other source.
    EXPECT_EQ(updateTestOutcomeOf(AppUpdateCheck::decide(updateTestAppImage(), newer, system)),
        AppUpdateOutcome(AppUpdate{updateTestAppImage(), "3.0", AppUpdate::Homebrew{"app"}}));
    const UpdatableApp gimp = updateTestPackaged(SoftwareManager::apt, "gimp");
    EXPECT_EQ(updateTestOutcomeOf(AppUpdateCheck::decide(gimp, newer, system)), AppUpdateOutcome(AppUpdate{gimp, "3.0", AppUpdate::Homebrew{"app"}}));
    // The software sources: listed, not listed, a manager that failed.
    EXPECT_EQ(updateTestOutcomeOf(AppUpdateCheck::decide(gimp, std::nullopt, system)),
        AppUpdateOutcome(AppUpdate{gimp, "2.10.34-1", AppUpdate::SoftwareCentre{SoftwareManager::apt, "gimp", "gimp"}}));
    const UpdatableApp vlc = updateTestPackaged(SoftwareManager::apt, "vlc");
    EXPECT_EQ(updateTestOutcomeOf(AppUpdateCheck::decide(vlc, current, system)), AppUpdateOutcome(vlc));
    const UpdatableApp flat = updateTestPackaged(SoftwareManager::flatpak, "org.example.Flat");
    EXPECT_EQ(std::get<AppUpdate>(updateTestOutcomeOf(AppUpdateCheck::decide(flat, std::nullopt, system))).available, AppUpdateCheck::unnamedVersion());
    const UpdatableApp snapped = updateTestPackaged(SoftwareManager::snap, "firefox");
    EXPECT_EQ(updateTestOutcomeOf(AppUpdateCheck::decide(snapped, std::nullopt, system)),
        AppUpdateOutcome(UncheckedApp{snapped, "The Software Centre did not answer"}));
    // A current cask does not stop the feed; only an app with neither is current through it.
    EXPECT_EQ(std::get<QUrl>(AppUpdateCheck::decide(updateTestAppImage(), current, system)), updateTestFeed);
    UpdatableApp own;
    own.path = "/home/ana/.local/share/applications/own.desktop";
    EXPECT_EQ(updateTestOutcomeOf(AppUpdateCheck::decide(own, current, system)), AppUpdateOutcome(own));
    EXPECT_EQ(updateTestOutcomeOf(AppUpdateCheck::decide(own, std::nullopt, system)), AppUpdateOutcome(UncheckedApp{own, "Updates itself another way"}));

    // Casks match by file name, letter case included; a later cask wins a name.
    const auto index = AppUpdateCheck::casksByAppName({{"one", {"App.AppImage"}, {}}, {"two", {"App.AppImage", "B.app"}, {}}});
    EXPECT_EQ(AppUpdateCheck::caskFor(updateTestAppImage(), index)->token, "two");
    UpdatableApp lower = updateTestAppImage();
    lower.path = "/home/ana/Applications/app.AppImage";
    EXPECT_EQ(AppUpdateCheck::caskFor(lower, index), std::nullopt);
}

TEST(AppUpdateCheck, JudgesAZsyncHeaderByItsDigestAndAnAppcastByItsVersions)
{
    const QByteArray header = "zsync: 0.6.2\nFilename: App-2.1-x86_64.AppImage\nURL: App-2.1-x86_64.AppImage\nSHA-1: " + updateTestSha + "\n\n";
    EXPECT_EQ(AppUpdateCheck::fromFeed(updateTestAppImage(), updateTestFeed, header, updateTestSha), AppUpdateOutcome(updateTestAppImage()));
    QByteArray changed = header;
    changed.replace(updateTestSha, "ffffffffffffffffffffffffffffffffffffffff");
    EXPECT_EQ(AppUpdateCheck::fromFeed(updateTestAppImage(), updateTestFeed, changed, updateTestSha),
        AppUpdateOutcome(AppUpdate{updateTestAppImage(), "2.1", AppUpdate::DeveloperFeed{std::nullopt, QUrl("https://example.org/downloads/App-2.1-x86_64.AppImage")}}));
    QByteArray plainUrl = changed;
    plainUrl.replace("URL: App-2.1-x86_64.AppImage", "URL: http://example.org/App.AppImage");
    EXPECT_EQ(std::get<AppUpdate>(AppUpdateCheck::fromFeed(updateTestAppImage(), updateTestFeed, plainUrl, updateTestSha)).source,
        AppUpdate::Source(AppUpdate::DeveloperFeed{}));
    EXPECT_EQ(AppUpdateCheck::fromFeed(updateTestAppImage(), updateTestFeed, std::nullopt, updateTestSha),
        AppUpdateOutcome(UncheckedApp{updateTestAppImage(), "Its update feed did not answer"}));
    EXPECT_EQ(AppUpdateCheck::fromFeed(updateTestAppImage(), updateTestFeed, QByteArray("garbage"), updateTestSha),
        AppUpdateOutcome(UncheckedApp{updateTestAppImage(), "Its update feed lists nothing this computer can run"}));
    EXPECT_EQ(AppUpdateCheck::fromFeed(updateTestAppImage(), updateTestFeed, changed, std::nullopt), AppUpdateOutcome(UncheckedApp{updateTestAppImage(), "No version in the app"}));

    // An appcast: a version-only item is compared with the build, else the short version.
    const QByteArray appcast = R"(<rss><channel><item><version>2.5</version><releaseNotesLink>https://example.org/n</releaseNotesLink></item></channel></rss>)";
    EXPECT_EQ(AppUpdateCheck::fromFeed(updateTestAppImage(), updateTestFeed, appcast, std::nullopt),
        AppUpdateOutcome(AppUpdate{updateTestAppImage(), "2.5", AppUpdate::DeveloperFeed{QUrl("https://example.org/n"), std::nullopt}}));
    EXPECT_EQ(AppUpdateCheck::fromFeed(updateTestAppImage("2.5"), updateTestFeed, appcast, std::nullopt), AppUpdateOutcome(updateTestAppImage("2.5")));
    EXPECT_EQ(AppUpdateCheck::fromFeed(updateTestAppImage(std::nullopt), updateTestFeed, appcast, std::nullopt),
        AppUpdateOutcome(UncheckedApp{updateTestAppImage(std::nullopt), "No version in the app"}));
    EXPECT_EQ(AppUpdateCheck::fromFeed(updateTestAppImage(), updateTestFeed, QByteArray("<rss><item><channel>beta</channel><version>9</version></item></rss>"), std::nullopt),
        AppUpdateOutcome(UncheckedApp{updateTestAppImage(), "Its update feed lists nothing this computer can run"}));
}

TEST(AppUpdateListing, TakesTheUninstallersAppsInNameOrder)
{
    using Features::Uninstaller::AppOwner;
    using Features::Uninstaller::InstalledApp;
    const QList<InstalledApp> apps = {
        {"org.gimp.GIMP", "gimp", "/var/lib/flatpak/app/org.gimp.GIMP", {}, {}, AppOwner::flatpak, {}},
        {"firefox_firefox", "Firefox", "/snap/firefox", {}, {}, AppOwner::snap, {}},
        {"vlc", "VLC", "/usr/share/applications/vlc.desktop", {}, {}, AppOwner::package, {}},
        {"tool", "Tool", "/home/ana/Applications/Tool.AppImage", {}, {}, AppOwner::appImage, {}},
        {"mine", "mine", "/home/ana/.local/share/applications/mine.desktop", {}, {}, AppOwner::ownEntry, {}},
    };
    AppUpdateListing::Facts facts;
    facts.versions = {{"/usr/share/applications/vlc.desktop", "3.0.18-2"}, {"/home/ana/Applications/Tool.AppImage", ""}};
    facts.packages = {{"/usr/share/applications/vlc.desktop", "vlc-bin"}};
    facts.updateInformation = {{"/home/ana/Applications/Tool.AppImage", "zsync|https://example.org/Tool.zsync"}};
    const QList<UpdatableApp> list = AppUpdateListing::from(apps, facts);
    QStringList names;
    for (const UpdatableApp& app : list)
        names << app.name;
    EXPECT_EQ(names, (QStringList{"Firefox", "gimp", "mine", "Tool", "VLC"}));
    EXPECT_EQ(list[0].manager, SoftwareManager::snap);
    EXPECT_EQ(list[0].package, "firefox");
    EXPECT_EQ(list[1].package, "org.gimp.GIMP");
    EXPECT_FALSE(list[2].isFromAppStore);
    EXPECT_EQ(list[3].feedURL, QUrl("https://example.org/Tool.zsync"));
    EXPECT_EQ(list[3].shortVersion, std::nullopt);
    EXPECT_EQ(list[4].package, "vlc-bin");
    EXPECT_EQ(list[4].shortVersion, "3.0.18-2");
    EXPECT_EQ(list[4].build, std::nullopt);
}

TEST(AppUpdatesPageModel, SubtitleButtonAndGroups)
{
    const QDateTime at(QDate(2026, 12, 17), QTime(14, 5));
    EXPECT_EQ(AppUpdatesPageModel::subtitle(true, 3, 40, at, 2), "Checking 3 of 40");
    EXPECT_EQ(AppUpdatesPageModel::subtitle(false, 0, 0, std::nullopt, 0), "Not checked yet");
    const QString time = QLocale().toString(QTime(14, 5), QLocale::ShortFormat);
    EXPECT_EQ(AppUpdatesPageModel::subtitle(false, 5, 5, at, 0), "No updates, checked " + time);
    EXPECT_EQ(AppUpdatesPageModel::subtitle(false, 5, 5, at, 1), "1 update, checked " + time);
    EXPECT_EQ(AppUpdatesPageModel::subtitle(false, 5, 5, at, 2), "2 updates, checked " + time);
    EXPECT_EQ(AppUpdatesPageModel::buttonTitle(std::nullopt), "Check");
    EXPECT_EQ(AppUpdatesPageModel::buttonTitle(at), "Check Again");
    EXPECT_EQ(AppUpdatesPageModel::othersSummary(12, 3), "12 up to date, 3 could not be checked");
    UpdatableApp bare;
    EXPECT_EQ(AppUpdatesPageModel::versionLine(bare, "2"), "unknown \u2192 2");
    bare.build = "45";
    EXPECT_EQ(AppUpdatesPageModel::versionLine(bare, "2"), "45 \u2192 2");

    const auto update = [](const char* name, AppUpdate::Source source) {
        UpdatableApp app;
        app.name = name;
        app.path = name;
        return AppUpdate{app, "2", std::move(source)};
    };
    const QList<AppUpdate> mixed = {update("d1", AppUpdate::DeveloperFeed{}), update("s1", AppUpdate::SoftwareCentre{}),
        update("h1", AppUpdate::Homebrew{"h"}), update("d2", AppUpdate::DeveloperFeed{}), update("h2", AppUpdate::Homebrew{"g"})};
    const auto groups = AppUpdatesPageModel::groups(mixed);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].title, "Homebrew");
    EXPECT_EQ(groups[0].updates, (QList<AppUpdate>{mixed[2], mixed[4]}));
    EXPECT_EQ(groups[1].title, "Software Centre");
    EXPECT_EQ(groups[2].title, "Developer");
    EXPECT_EQ(groups[2].updates, (QList<AppUpdate>{mixed[0], mixed[3]}));
    EXPECT_TRUE(AppUpdatesPageModel::groups({}).isEmpty());
    EXPECT_FALSE(AppUpdatesPageModel::introduction().contains("App Store"));
}
