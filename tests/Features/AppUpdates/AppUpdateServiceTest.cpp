#include "Features/AppUpdates/AppUpdateDownloader.h"
#include "Features/AppUpdates/AppUpdateService.h"
#include "Features/AppUpdates/FileDigests.h"
#include "Features/AppUpdates/SystemUpdatesReader.h"
#include "LoopbackHttpsServer.h"
#include "Support/Eventually.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Features::AppUpdates;

namespace {

QByteArray updateTestZsyncHead(const QByteArray& sha1, const QByteArray& filename = "App-2.1-x86_64.AppImage")
{
    return "zsync: 0.6.2\nFilename: " + filename + "\nURL: " + filename + "\nSHA-1: " + sha1 + "\n\n" + QByteArray(100, '\x01');
}

std::optional<QByteArray> updateTestFetched(AppUpdateDownloader& downloader, const QString& url)
{
    bool done = false;
    std::optional<QByteArray> body;
    downloader.fetch(QUrl(url), [&](std::optional<QByteArray> answer) {
        body = std::move(answer);
        done = true;
    });
    EXPECT_TRUE(eventually([&] { return done; }, 10000)) << url.toStdString();
    return body;
}

UpdatableApp updateTestFeedApp(const QString& name, const QString& path, const QString& feed)
{
    UpdatableApp app;
    app.path = path;
    app.desktopID = name;
    app.name = name;
    app.shortVersion = "2.0";
    app.feedURL = QUrl(feed);
    return app;
}

} // namespace

TEST(AppUpdateDownloader, HttpsOnlyInAnyCaseTwoMebibytesAndA2xxStatus)
{
    LoopbackHttpsServer server;
    server.serve("/app.zsync", {200, updateTestZsyncHead(QByteArray(40, 'a'))});
    server.serve("/big", {200, QByteArray(3 * 1000 * 1000, 'x')});
    server.serve("/exact", {200, QByteArray(2 * 1024 * 1024, 'x')});
    server.serve("/gone", {404, "no"});
    AppUpdateDownloader downloader(LoopbackHttpsServer::clientConfiguration());

    EXPECT_EQ(updateTestFetched(downloader, server.url("/app.zsync")), updateTestZsyncHead(QByteArray(40, 'a')));
    EXPECT_TRUE(server.heads().last().contains("Range: bytes=0-65535"));
    // The scheme in capitals is still https.
    EXPECT_EQ(updateTestFetched(downloader, server.url("/app.zsync", "HTTPS")), updateTestZsyncHead(QByteArray(40, 'a')));
    EXPECT_EQ(updateTestFetched(downloader, server.url("/big")), std::nullopt);
    EXPECT_EQ(updateTestFetched(downloader, server.url("/exact"))->size(), 2 * 1024 * 1024);
    EXPECT_EQ(updateTestFetched(downloader, server.url("/gone")), std::nullopt);
    const int asked = server.requests();
    EXPECT_EQ(updateTestFetched(downloader, server.url("/app.zsync", "http")), std::nullopt);
    EXPECT_EQ(updateTestFetched(downloader, "file:///etc/hostname"), std::nullopt);
    EXPECT_EQ(server.requests(), asked);

    // A server whose certificate the configuration does not trust gives nothing.
    AppUpdateDownloader untrusting;
    EXPECT_EQ(updateTestFetched(untrusting, server.url("/app.zsync")), std::nullopt);
}

TEST(AppUpdateService, ChecksFeedsSixAtATimeAndPublishesInNameOrder)
{
    LoopbackHttpsServer server(100);
    QTemporaryDir home;
    QList<UpdatableApp> apps;
    FileDigests digests;
    for (int index = 0; index < 9; ++index) {
        const QString path = home.filePath(QStringLiteral("App%1.AppImage").arg(index));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(index));
        file.close();
        const QByteArray sha = QCryptographicHash::hash(QByteArray::number(index), QCryptographicHash::Sha1).toHex();
        // Even apps are current; odd ones have a newer file.
        server.serve(QStringLiteral("/%1.zsync").arg(index), {200, updateTestZsyncHead(index % 2 ? QByteArray(40, 'f') : sha)});
        apps.append(updateTestFeedApp(QStringLiteral("App%1").arg(index), path, server.url(QStringLiteral("/%1.zsync").arg(index))));
    }
    apps[7].feedURL = QUrl(server.url("/missing.zsync"));
    apps.append(updateTestFeedApp("Big", home.filePath("Big.AppImage"), server.url("/big")));
    server.serve("/big", {200, QByteArray(3 * 1000 * 1000, 'x')});
    UpdatableApp own;
    own.path = home.filePath("own.desktop");
    own.name = "Own";
    apps.append(own);

    AppUpdateDownloader downloader(LoopbackHttpsServer::clientConfiguration());
    AppUpdateService service({[&] { return apps; }, {}, [&](const QString& path) { return digests.sha1(path); }}, downloader);
    EXPECT_EQ(service.lastChecked(), std::nullopt);
    service.check();
    EXPECT_TRUE(service.isChecking());
    const quint64 generation = service.generation();
    service.check(); // changes nothing while one runs
    EXPECT_EQ(service.generation(), generation);
    ASSERT_TRUE(eventually([&] { return !service.isChecking(); }, 15000));

    EXPECT_EQ(service.progress(), (AppUpdateService::Progress{11, 11}));
    EXPECT_LE(server.mostInFlight(), 6);
    EXPECT_LE(downloader.mostInFlight(), 6);
    EXPECT_EQ(downloader.mostInFlight(), 6);
    QStringList updates;
    for (const AppUpdate& update : service.updates()) {
        updates << update.app.name;
        EXPECT_EQ(update.available, "2.1");
    }
    EXPECT_EQ(updates, (QStringList{"App1", "App3", "App5"}));
    EXPECT_EQ(service.upToDate().size(), 5);
    ASSERT_EQ(service.unchecked().size(), 3);
    EXPECT_EQ(service.unchecked()[0], (UncheckedApp{apps[7], "Its update feed did not answer"}));
    EXPECT_EQ(service.unchecked()[1], (UncheckedApp{apps[9], "Its update feed did not answer"}));
    EXPECT_EQ(service.unchecked()[2], (UncheckedApp{own, "Updates itself another way"}));
    EXPECT_TRUE(service.lastChecked().has_value());
}

TEST(AppUpdateService, NoAppsEndsAtOnceAndTheSystemIsAskedOnlyForItsOwnApps)
{
    AppUpdateDownloader downloader;
    QList<UpdatableApp> apps;
    QList<QSet<SoftwareManager>> asked;
    AppUpdateService service({[&] { return apps; },
                                 [&](const QSet<SoftwareManager>& managers) {
                                     asked.append(managers);
                                     SystemUpdates updates;
                                     updates.apt = QHash<QString, QString>{{"gimp", "2.10"}};
                                     return updates;
                                 },
                                 {}},
        downloader);
    service.check();
    ASSERT_TRUE(eventually([&] { return !service.isChecking(); }));
    EXPECT_EQ(service.progress(), (AppUpdateService::Progress{0, 0}));
    EXPECT_TRUE(service.updates().isEmpty() && service.upToDate().isEmpty() && service.unchecked().isEmpty());
    EXPECT_TRUE(service.lastChecked().has_value());
    EXPECT_TRUE(asked.isEmpty());

    UpdatableApp gimp;
    gimp.path = "/usr/share/applications/gimp.desktop";
    gimp.name = "GIMP";
    gimp.isFromAppStore = true;
    gimp.manager = SoftwareManager::apt;
    gimp.package = "gimp";
    apps = {gimp};
    service.setCasks([] { return QList<CaskApp>{{"gimp", {"gimp.desktop"}, std::nullopt}}; });
    service.check();
    ASSERT_TRUE(eventually([&] { return !service.isChecking(); }));
    EXPECT_EQ(asked, (QList<QSet<SoftwareManager>>{{SoftwareManager::apt}}));
    ASSERT_EQ(service.updates().size(), 1);
    EXPECT_EQ(service.updates().first().source, AppUpdate::Source(AppUpdate::SoftwareCentre{SoftwareManager::apt, "gimp", {}}));
}

TEST(SystemUpdatesReader, AsksEachManagerInTheCLocaleAndMarksOneThatFails)
{
    QTemporaryDir folder;
    const QString log = folder.filePath("log");
    const auto script = [&](const QString& name, const QByteArray& body) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho \"" + name.toUtf8() + " $* $LC_ALL\" >> '" + log.toUtf8() + "'\n" + body);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    };
    const SystemUpdatesReader reader({
        script("apt", "echo 'Listing...'\necho 'gimp/stable 2.10.34-1 amd64 [upgradable from: 2.10.32-1]'\n"),
        script("flatpak", "case \"$*\" in *--user*) exit 1 ;; esac\nprintf 'org.example.App\\t2.1\\n'\n"),
        script("snap", "echo 'error: cannot communicate with server' >&2; exit 1\n"),
    });
    const SystemUpdates updates = reader.read({SoftwareManager::apt, SoftwareManager::flatpak, SoftwareManager::snap});
    EXPECT_EQ(updates.apt, (QHash<QString, QString>{{"gimp", "2.10.34-1"}}));
    EXPECT_EQ(updates.flatpak, (QHash<QString, QString>{{"org.example.App", "2.1"}}));
    EXPECT_EQ(updates.snap, std::nullopt);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString calls = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(calls.contains("apt list --upgradable C\n"));
    EXPECT_TRUE(calls.contains("flatpak remote-ls --updates --app --columns=application,version --user C\n"));
    EXPECT_TRUE(calls.contains("flatpak remote-ls --updates --app --columns=application,version --system C\n"));
    EXPECT_TRUE(calls.contains("snap refresh --list C\n"));

    file.close();
    QFile::remove(log);
    EXPECT_EQ(reader.read({SoftwareManager::snap}).apt, std::nullopt);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "snap refresh --list C\n");
}
