#include "Features/Notifications/NotificationCenterWatcher.h"
#include "Features/Notifications/NotificationMirrorService.h"
#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Desktop/Fake/FakeNotificationSource.h"
#include "Support/Eventually.h"

#include <QDir>
#include <QTimeZone>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Features::Notifications;
using Platform::NotifyCall;

namespace {

NotifyCall mirroredCall(const QString& summary, quint32 replaces = 0, const QString& app = QStringLiteral("Mail"))
{
    return {QStringLiteral(":1.9"), app, replaces, summary, QString(), std::nullopt};
}

class NotificationMirrorServiceTest : public ::testing::Test {
protected:
    NotificationMirrorServiceTest()
    {
        catalogue.setFolders({entries.path()});
    }

    // Starts and lets the priming batch go by with what is on screen.
    void startPrimed(const QList<NotifyCall>& onScreen = {})
    {
        service.start();
        for (const NotifyCall& shown : onScreen)
            source.send(shown);
        ASSERT_TRUE(eventually([this] { return !service.isPriming(); }));
    }

    // Sends calls and waits for their batch.
    void sendBatch(const QList<NotifyCall>& calls)
    {
        for (const NotifyCall& sent : calls)
            source.send(sent);
        ASSERT_TRUE(service.watcher().pendingScan());
        ASSERT_TRUE(eventually([this] { return !service.watcher().pendingScan(); }));
    }

    QStringList titles() const
    {
        QStringList shown;
        for (const MirroredNotification& entry : service.entries())
            shown.append(entry.title);
        return shown;
    }

    void installEntry(const QString& file, const QString& name)
    {
        QFile entry(QDir(entries.path()).filePath(file));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nIcon=mail-client\n");
        entry.close();
        catalogue.setName(entry.fileName(), name);
    }

    QTemporaryDir entries;
    Platform::Fake::FakeNotificationSource source;
    Platform::Fake::FakeApplicationCatalogue catalogue;
    Platform::Fake::FakeRunningApplications running;
    Platform::Fake::FakeFrontmostApplication frontmost;
    QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    NotificationMirrorService service{{source, catalogue, running, frontmost, [this] { return now; }}};
};

} // namespace

TEST_F(NotificationMirrorServiceTest, WhatIsOnScreenAtTheStartPrimesAndLaterCallsAreRecordedOnTop)
{
    QSignalSpy changes(&service, &NotificationMirrorService::entriesChanged);
    startPrimed({mirroredCall("Shown before", 3)});
    EXPECT_TRUE(service.isRunning());
    EXPECT_FALSE(service.needsAccessibility());
    EXPECT_TRUE(running.watching);
    EXPECT_TRUE(service.entries().isEmpty());

    sendBatch({mirroredCall("Shown before", 3), mirroredCall("A"), mirroredCall("B")});
    EXPECT_EQ(titles(), (QStringList{"B", "A"}));
    sendBatch({mirroredCall("C")});
    EXPECT_EQ(titles(), (QStringList{"C", "B", "A"}));
    EXPECT_EQ(changes.count(), 2);

    // An update of a shown notification counts once.
    sendBatch({mirroredCall("Moved", 9)});
    sendBatch({mirroredCall("Moved again", 9)});
    EXPECT_EQ(titles().first(), "Moved");
    EXPECT_EQ(service.entries().size(), 4);

    // Twice is once; stopping empties the list with one change.
    service.start();
    changes.clear();
    service.stop();
    service.stop();
    EXPECT_FALSE(service.isRunning());
    EXPECT_TRUE(service.entries().isEmpty());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(source.isWatching());
}

TEST_F(NotificationMirrorServiceTest, ClearForgetsSeenKeysButRemoveDoesNot)
{
    startPrimed();
    sendBatch({mirroredCall("Keyed", 4), mirroredCall("Other", 5)});
    service.remove(service.entries().first()); // "Other"
    EXPECT_EQ(titles(), QStringList{"Keyed"});
    sendBatch({mirroredCall("Other", 5)});
    EXPECT_EQ(titles(), QStringList{"Keyed"});

    service.clear();
    EXPECT_TRUE(service.entries().isEmpty());
    sendBatch({mirroredCall("Keyed", 4)});
    EXPECT_EQ(titles(), QStringList{"Keyed"});
}

TEST_F(NotificationMirrorServiceTest, ARefusingBusEndsPrimingAtOnceAndCheckAgainTriesAgain)
{
    source.setAllowed(false);
    QSignalSpy state(&service, &NotificationMirrorService::stateChanged);
    service.start();
    EXPECT_TRUE(service.needsAccessibility());
    EXPECT_FALSE(service.isPriming());

    source.setAllowed(true);
    service.checkAgain();
    EXPECT_FALSE(service.needsAccessibility());
    EXPECT_EQ(source.starts, 2);
    // A check does not prime: the first call is recorded.
    sendBatch({mirroredCall("First")});
    EXPECT_EQ(titles(), QStringList{"First"});

    service.stop();
    service.checkAgain();
    EXPECT_EQ(source.starts, 2);
}

TEST_F(NotificationMirrorServiceTest, ActivatesTheRunningAppElseLaunchesTheInstalledOneOfThatName)
{
    installEntry(QStringLiteral("org.example.Mail.desktop"), QStringLiteral("Mail"));
    installEntry(QStringLiteral("evil.desktop"), QStringLiteral("../evil"));
    running.setApplications({{QStringLiteral("org.example.Chat"), QStringLiteral("Chat"), 42, std::nullopt, {77, 78}, true}});

    auto activate = [this](const QString& app) {
        std::optional<bool> outcome;
        service.activate({QUuid::createUuid(), now, app, QStringLiteral("T"), std::nullopt, QString(), std::nullopt},
                         [&outcome](bool done) { outcome = done; });
        eventually([&outcome] { return outcome.has_value(); });
        return outcome;
    };
    EXPECT_EQ(activate(QStringLiteral("Chat")), true);
    EXPECT_EQ(frontmost.activations, QList<quint64>{77});
    EXPECT_EQ(activate(QStringLiteral("Mail")), true);
    ASSERT_EQ(catalogue.launched().size(), 1);
    EXPECT_TRUE(catalogue.launched().first().endsWith(QStringLiteral("org.example.Mail.desktop")));
    EXPECT_EQ(activate(QStringLiteral("mail")), false);
    EXPECT_EQ(activate(QStringLiteral("../evil")), false);
    EXPECT_EQ(activate(QString()), false);
    EXPECT_EQ(catalogue.launched().size(), 1);
}
