#include "Features/Servers/UI/SSHSection.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Features/Servers/FakeTunnelProcess.h"
#include "Features/Servers/RecordedProcess.h"
#include "Features/Servers/ServerService.h"
#include "Features/Servers/Sharing/PortShareService.h"
#include "Features/Servers/Sharing/TestRelays.h"
#include "Features/Servers/TunnelService.h"
#include "Features/Servers/UI/SharedPortRow.h"
#include "Support/ShownPicture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Features::Servers;

namespace {

// The three services of the section on fakes, with the hooks it is given.
struct SSHSectionRig {
    QTemporaryDir folder;
    ManualGatheringClock clock;
    QList<QPointer<FakeTunnelProcess>> processes;
    QList<int> shared;
    QStringList copied;
    QList<QUrl> opened;
    int managed = 0;
    ServerService servers{ServerService::Environment{
        .directory = folder.path(),
        .home = folder.path(),
        .runInTerminal = [](const QString&) { return Base::Result<void>(); },
        .now = [] { return QDateTime::currentDateTimeUtc(); },
    }};
    TunnelService tunnels{TunnelService::Environment{
        .directory = folder.path(),
        .home = folder.path(),
        .executable = QStringLiteral("/usr/bin/ssh"),
        .startProcess = [](const QString&, const QStringList& arguments) -> std::unique_ptr<TunnelProcess> {
            return std::make_unique<FakeTunnelProcess>(9, arguments);
        },
        .serverLookup = [](const QUuid&) { return std::optional<SSHServer>(); },
        .clock = &clock,
        .now = [] { return QDateTime::currentDateTimeUtc(); },
        .isListening = [](qint64) { return false; },
        .endLeftover = [](const RecordedProcess&) { return false; },
    }};
    PortShareService shares{PortShareService::Environment{
        .directory = folder.path(),
        .executable = QStringLiteral("/usr/bin/ssh"),
        .relays = testRelays(),
        .startProcess = [this](const QString&, const QStringList& arguments) -> std::unique_ptr<TunnelProcess> {
            auto process = std::make_unique<FakeTunnelProcess>(7000 + int(processes.size()), arguments);
            processes.append(process.get());
            return process;
        },
        .clock = &clock,
        .now = [this] { return now(); },
        .endLeftover = [](const RecordedProcess&) { return true; },
    }};

    QDateTime now() const
    {
        return QDateTime(QDate(2026, 5, 1), QTime(9, 0), QTimeZone::utc()).addMSecs(qint64(clock.now() * 1000));
    }
    SSHSection::Ways ways()
    {
        return {
            .shares = {.share = [this](int port) { shared << port; },
                       .copy = [this](const QString& text) { copied << text; },
                       .open = [this](const QUrl& address) { opened << address; },
                       .now = [this] { return now(); }},
            .manage = [this] { ++managed; },
        };
    }
    void addServer(const QString& name, const QString& host, std::optional<QString> user, std::optional<qint64> port)
    {
        SSHServer server = SSHServer::blank();
        server.name = name;
        server.host = host;
        server.user = std::move(user);
        server.port = port;
        servers.add(server);
    }
};

QStringList sshVisibleTexts(QWidget& view)
{
    QStringList texts;
    for (QLabel* label : view.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&view))
            texts << label->text();
    }
    return texts;
}

QPushButton* sshLinkNamed(QWidget& view, const char* name)
{
    return view.findChild<QPushButton*>(QString::fromUtf8(name));
}

QAbstractButton* sshButtonCalled(QWidget& view, const QString& accessibleOrText)
{
    for (QAbstractButton* button : view.findChildren<QAbstractButton*>()) {
        if ((button->accessibleName() == accessibleOrText || button->text() == accessibleOrText) && button->isVisibleTo(&view))
            return button;
    }
    return nullptr;
}

} // namespace

TEST(SSHSection, WithoutServersPointsToThePageAndStillShowsTheSharedPortsCard)
{
    SSHSectionRig rig;
    SSHSection section(rig.servers, rig.tunnels, rig.shares, rig.ways());
    const QStringList texts = sshVisibleTexts(section);
    EXPECT_TRUE(texts.contains(QStringLiteral("No servers yet")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Shared ports")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Put a dev server on a public https address through open.test or keys.test, for as long as you choose.")));
    EXPECT_FALSE(section.findChild<QWidget*>(QStringLiteral("serverError"))->isVisibleTo(&section));
    sshButtonCalled(section, QStringLiteral("Open Servers & Tunnels"))->click();
    EXPECT_EQ(rig.managed, 1);
    shownPicture(section, QSize(360, 0), QStringLiteral("ssh-empty"));
}

TEST(SSHSection, ListsEightServersUntilAllAreAskedForWithTheirDestinations)
{
    SSHSectionRig rig;
    rig.addServer(QStringLiteral("a deploy"), QStringLiteral("h"), QStringLiteral("deploy"), 22);
    rig.addServer(QStringLiteral("b other port"), QStringLiteral("h"), std::nullopt, 2222);
    for (int index = 0; index < 7; ++index)
        rig.addServer(QStringLiteral("c%1").arg(index), QStringLiteral("host%1").arg(index), std::nullopt, std::nullopt);
    SSHSection section(rig.servers, rig.tunnels, rig.shares, rig.ways());
    const auto rows = [&section] { return section.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^server:"))).size(); };
    EXPECT_EQ(rows(), 8);
    EXPECT_EQ(sshLinkNamed(section, "showAll")->text(), QStringLiteral("Show All 9"));
    const QStringList texts = sshVisibleTexts(section);
    EXPECT_TRUE(texts.contains(QStringLiteral("deploy@h")));
    EXPECT_TRUE(texts.contains(QStringLiteral("h:2222")));
    EXPECT_TRUE(sshButtonCalled(section, QStringLiteral("Connect to a deploy")));

    sshLinkNamed(section, "showAll")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(rows(), 9);
    EXPECT_EQ(sshLinkNamed(section, "showAll")->text(), QStringLiteral("Show Fewer"));
    sshLinkNamed(section, "showAll")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(rows(), 8);
}

TEST(SSHSection, TheStarterHandsOnlyAWholePortToTheConfirmation)
{
    SSHSectionRig rig;
    SSHSection section(rig.servers, rig.tunnels, rig.shares, rig.ways());
    auto* card = section.findChild<SharedPortsCard*>();
    ASSERT_TRUE(card);
    sshButtonCalled(section, QStringLiteral("Share a Port…"))->click();
    ASSERT_TRUE(card->isAsking());
    QAbstractButton* share = sshButtonCalled(section, QStringLiteral("Share this port, after asking"));
    ASSERT_TRUE(share);
    for (const char* refused : {"0", "65536", "-5", "80a", ""}) {
        card->portField()->setText(QString::fromUtf8(refused));
        EXPECT_FALSE(share->isEnabled()) << refused;
        QTest::keyClick(card->portField(), Qt::Key_Return);
        EXPECT_TRUE(card->isAsking()) << refused;
    }
    EXPECT_TRUE(rig.shared.isEmpty());
    card->portField()->setText(QStringLiteral(" 8080 "));
    EXPECT_TRUE(share->isEnabled());
    QTest::keyClick(card->portField(), Qt::Key_Return);
    EXPECT_EQ(rig.shared, QList<int>{8080});
    EXPECT_FALSE(card->isAsking());
    EXPECT_TRUE(card->portField()->text().isEmpty());
}

TEST(SSHSection, ShareRowsFollowTheirStatesAndOpenOnlyHttps)
{
    SSHSectionRig rig;
    rig.shares.begin({3000, ShareProvider::anonymousRelay, ShareLength::thirtyMinutes, QStringLiteral("Vite (node)")});
    rig.processes.last()->print("Forwarding HTTP traffic from https://up.share.test\n");
    rig.shares.begin({4000, ShareProvider::keyedRelay, ShareLength::untilStopped, std::nullopt});
    rig.processes.last()->print("Forwarding HTTP traffic from https://me.keys.test\n");
    QCoreApplication::processEvents();
    rig.processes.last()->finish("Connection to keys.test closed by remote host.\n"); // reconnecting
    rig.shares.begin({5000, ShareProvider::anonymousRelay, ShareLength::thirtyMinutes, std::nullopt});
    rig.processes.last()->finish("ssh: connect to host open.test port 80: Connection refused\n");
    QCoreApplication::processEvents();

    SSHSection section(rig.servers, rig.tunnels, rig.shares, rig.ways());
    QWidget* up = section.findChild<QWidget*>(QStringLiteral("share:3000"));
    QWidget* again = section.findChild<QWidget*>(QStringLiteral("share:4000"));
    QWidget* ended = section.findChild<QWidget*>(QStringLiteral("share:5000"));
    ASSERT_TRUE(up && again && ended);
    EXPECT_EQ(up->findChild<QLabel*>(QStringLiteral("status"))->text(), QStringLiteral("30m left"));
    EXPECT_TRUE(sshVisibleTexts(*up).contains(QStringLiteral("Vite (node)")));
    EXPECT_EQ(again->findChild<QLabel*>(QStringLiteral("status"))->text(), QStringLiteral("Reconnecting…"));
    EXPECT_TRUE(again->findChild<QLabel*>(QStringLiteral("address"))) << "a reconnecting share keeps its address";
    EXPECT_TRUE(sshVisibleTexts(*again).contains(QStringLiteral("Nothing listening")));
    EXPECT_EQ(ended->findChild<QLabel*>(QStringLiteral("status"))->text(), QStringLiteral("Ended"));
    EXPECT_FALSE(ended->findChild<QLabel*>(QStringLiteral("address")));
    EXPECT_FALSE(sshButtonCalled(*ended, QStringLiteral("Stop")));
    // Showing it handles the events pending, which may make the rows anew.
    shownPicture(section, QSize(360, 0), QStringLiteral("ssh-shares"));
    up = section.findChild<QWidget*>(QStringLiteral("share:3000"));
    ended = section.findChild<QWidget*>(QStringLiteral("share:5000"));
    ASSERT_TRUE(up && ended);

    sshButtonCalled(*up, QStringLiteral("Copy"))->click();
    sshButtonCalled(*up, QStringLiteral("Open"))->click();
    EXPECT_EQ(rig.copied, QStringList{"https://up.share.test"});
    EXPECT_EQ(rig.opened, QList<QUrl>{QUrl(QStringLiteral("https://up.share.test"))});

    sshButtonCalled(*ended, QStringLiteral("Share Again…"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.shared, QList<int>{5000});
    sshButtonCalled(*section.findChild<QWidget*>(QStringLiteral("share:5000")), QStringLiteral("Dismiss"))->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(section.findChild<QWidget*>(QStringLiteral("share:5000")));
}

TEST(SharedPortRow, OpensOnlyAnHttpsAddressButCopiesAny)
{
    PortShare share;
    share.port = 3000;
    share.state = ShareState::up(QDateTime::currentDateTimeUtc());
    share.address = QUrl(QStringLiteral("http://plain.share.test"));
    QStringList copied;
    QList<QUrl> opened;
    SharedPortRow row(share, QDateTime::currentDateTimeUtc(), testRelays(),
                      {.stop = [] {}, .dismiss = [] {}, .again = [] {},
                       .copy = [&copied](const QString& text) { copied << text; },
                       .open = [&opened](const QUrl& address) { opened << address; }});
    sshButtonCalled(row, QStringLiteral("Open"))->click();
    sshButtonCalled(row, QStringLiteral("Copy"))->click();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(copied, QStringList{"http://plain.share.test"});
}
