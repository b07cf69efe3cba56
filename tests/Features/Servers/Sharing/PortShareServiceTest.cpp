#include "Features/Servers/Sharing/PortShareService.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Features/Servers/FakeTunnelProcess.h"
#include "Features/Servers/RecordedProcess.h"
#include "Features/Servers/Sharing/TestRelays.h"
#include "Support/StoreFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QThread>
#include <QTimeZone>

#include <atomic>

#include <sys/stat.h>

using namespace Features::Servers;

namespace {

// A share service over its own folder, fake ssh processes and time moved by hand.
struct ShareRig : StoreFolder {
    ShareRig() : StoreFolder(QStringLiteral("shares.pids.json"))
    {
        service.onEvent = [this](const ShareEvent& event) { events.append(event); };
    }

    ManualGatheringClock clock;
    QList<QPointer<FakeTunnelProcess>> processes;
    QList<ShareEvent> events;
    QList<RecordedProcess> leftovers;
    bool startFails = false;
    PortShareService service{PortShareService::Environment{
        .directory = path(),
        .executable = QStringLiteral("/usr/bin/ssh"),
        .relays = testRelays(),
        .startProcess = [this](const QString&, const QStringList& arguments) -> std::unique_ptr<TunnelProcess> {
            if (startFails)
                return nullptr;
            auto process = std::make_unique<FakeTunnelProcess>(5000 + int(processes.size()), arguments);
            processes.append(process.get());
            return process;
        },
        .clock = &clock,
        .now = [this] { return wallNow(); },
        .endLeftover = [this](const RecordedProcess& record) {
            leftovers.append(record);
            return true;
        },
    }};

    QDateTime wallNow() const
    {
        return QDateTime(QDate(2026, 5, 1), QTime(9, 0), QTimeZone::utc()).addMSecs(qint64(clock.now() * 1000));
    }

    QUuid begin(int port, ShareProvider provider = ShareProvider::anonymousRelay,
                ShareLength length = ShareLength::twoHours)
    {
        service.begin({port, provider, length, std::nullopt});
        return service.shares().last().id;
    }

    FakeTunnelProcess& last() { return *processes.last(); }
    const PortShare& share(const QUuid& id) const
    {
        for (const PortShare& share : service.shares()) {
            if (share.id == id)
                return share;
        }
        static const PortShare none;
        return none;
    }
    ShareState::Kind kind(const QUuid& id) const { return share(id).state.kind; }
    void settle() { QCoreApplication::processEvents(); }
    void up(const QByteArray& host)
    {
        last().print("Forwarding HTTP traffic from https://" + host + "\n");
        settle();
    }
    void drop(const QByteArray& words = "Connection to keys.test closed by remote host.\n")
    {
        last().finish(words);
        settle();
    }
    QList<ShareEvent::Kind> eventKinds() const
    {
        QList<ShareEvent::Kind> kinds;
        for (const ShareEvent& event : events)
            kinds << event.kind;
        return kinds;
    }
};

} // namespace

TEST(PortShareService, RefusesOutOfRangeThenAlreadySharedThenTooManyAndEndedSharesCountForNeither)
{
    ShareRig rig;
    const QUuid first = rig.begin(3000);
    rig.begin(3001);
    rig.begin(3002);
    EXPECT_EQ(rig.service.refusal(0), (ShareRefusal{ShareRefusal::Kind::outOfRange}));
    EXPECT_EQ(rig.service.refusal(65536), (ShareRefusal{ShareRefusal::Kind::outOfRange}));
    EXPECT_EQ(rig.service.refusal(3001), (ShareRefusal{ShareRefusal::Kind::alreadyShared, 3001}));
    EXPECT_EQ(rig.service.refusal(4000), (ShareRefusal{ShareRefusal::Kind::tooMany}));
    rig.drop("Permission denied (publickey).\n");
    EXPECT_FALSE(rig.service.refusal(4000));
    EXPECT_FALSE(rig.service.refusal(3002));
    // A new share of a port whose share ended takes its row's place at the end.
    rig.service.stop(first);
    rig.begin(3002);
    EXPECT_EQ(rig.service.shares().size(), 2);
    EXPECT_EQ(rig.service.shares().last().port, 3002);
    EXPECT_EQ(rig.kind(rig.service.shares().last().id), ShareState::Kind::connecting);
}

TEST(PortShareService, FirstAddressOnEitherStreamBringsItUpOnceAndCopiesNothingItself)
{
    ShareRig rig;
    const QUuid id = rig.begin(3000, ShareProvider::anonymousRelay, ShareLength::thirtyMinutes);
    EXPECT_EQ(rig.share(id).endsAt, rig.share(id).startedAt.addSecs(1800));
    EXPECT_EQ(rig.last().launchedWith.mid(rig.last().launchedWith.size() - 2),
              (QStringList{"--", "anon@open.test"}));
    // Two addresses in one chunk: the first counts. The same one on the other stream changes nothing.
    rig.last().write("https://one.share.test\nhttps://two.share.test\n");
    rig.settle();
    rig.last().print("https://one.share.test\n");
    rig.settle();
    EXPECT_EQ(rig.kind(id), ShareState::Kind::up);
    EXPECT_EQ(rig.share(id).address, QUrl(QStringLiteral("https://one.share.test")));
    ASSERT_EQ(rig.eventKinds(), QList<ShareEvent::Kind>{ShareEvent::Kind::up});
    EXPECT_EQ(rig.events.first().share, rig.share(id));
}

TEST(PortShareService, EndsThatSayWhyInTheRelaysWords)
{
    struct Case {
        ShareProvider provider;
        bool cameUp;
        QByteArray words;
        ShareEnding ending;
    };
    const QList<Case> cases{
        {ShareProvider::anonymousRelay, false, "PERMISSION denied (none).\n",
         ShareEnding::failed(QStringLiteral("open.test refused the connection."))},
        {ShareProvider::keyedRelay, false, "Permission denied (publickey).\n",
         ShareEnding::failed(QStringLiteral("keys.test did not accept an SSH key. It needs one: ssh-keygen makes it, "
                                            "and a key in the agent or in ~/.ssh is used."))},
        {ShareProvider::keyedRelay, false, "ssh: connect to host keys.test port 22: Connection refused\n",
         ShareEnding::failed(QStringLiteral("ssh: connect to host keys.test port 22: Connection refused"))},
        {ShareProvider::keyedRelay, true, "Error: remote port forwarding failed for listen port 1\n",
         ShareEnding::failed(QStringLiteral("keys.test could not open the forward. Another share from this computer "
                                            "may still be closing."))},
        {ShareProvider::anonymousRelay, true, "client_loop: send disconnect: Broken pipe\n",
         ShareEnding::of(ShareEnding::Kind::connectionDropped)},
    };
    for (const Case& test : cases) {
        ShareRig rig;
        const QUuid id = rig.begin(3000, test.provider);
        if (test.cameUp)
            rig.up(test.provider == ShareProvider::keyedRelay ? "k.keys.test" : "a.share.test");
        rig.drop(test.words);
        EXPECT_EQ(rig.share(id).state, ShareState::ended(test.ending)) << test.words.constData();
        ASSERT_FALSE(rig.events.isEmpty());
        EXPECT_EQ(rig.events.last().kind, ShareEvent::Kind::ended);
        EXPECT_EQ(rig.events.last().ending, test.ending);
    }
    ShareRig cannotStart;
    cannotStart.startFails = true;
    const QUuid id = cannotStart.begin(3000);
    EXPECT_EQ(cannotStart.share(id).state.ending, ShareEnding::failed(QStringLiteral("ssh could not be started.")));
}

TEST(PortShareService, KeyedShareComesBackWithGrowingDelaysAndOnlyANewAddressIsNews)
{
    ShareRig rig;
    const QUuid id = rig.begin(3000, ShareProvider::keyedRelay, ShareLength::untilStopped);
    rig.up("me.keys.test");
    QList<double> delays;
    for (int attempt = 0; attempt < 6; ++attempt) {
        rig.drop();
        ASSERT_EQ(rig.kind(id), ShareState::Kind::retrying);
        const qsizetype launched = rig.processes.size();
        const double dropped = rig.clock.now();
        while (rig.processes.size() == launched && rig.clock.now() - dropped < 60)
            rig.clock.advance(0.5);
        delays << rig.clock.now() - dropped;
        EXPECT_EQ(rig.kind(id), ShareState::Kind::connecting);
    }
    EXPECT_EQ(delays, (QList<double>{1, 2, 5, 10, 30, 30}));
    // The same address back: up again, no event, the delays start afresh.
    rig.up("me.keys.test");
    EXPECT_EQ(rig.kind(id), ShareState::Kind::up);
    EXPECT_EQ(rig.eventKinds(), QList<ShareEvent::Kind>{ShareEvent::Kind::up});
    rig.drop();
    rig.clock.advance(1);
    EXPECT_EQ(rig.kind(id), ShareState::Kind::connecting);
    // A different address is news, and when it changed is kept.
    rig.up("other.keys.test");
    EXPECT_EQ(rig.eventKinds(), (QList<ShareEvent::Kind>{ShareEvent::Kind::up, ShareEvent::Kind::addressChanged}));
    EXPECT_EQ(rig.share(id).addressChangedAt, rig.wallNow());
    EXPECT_EQ(rig.share(id).address, QUrl(QStringLiteral("https://other.keys.test")));
}

TEST(PortShareService, AddressDeadlineEndsAFirstAttemptButRestartsAKeyedReconnect)
{
    ShareRig rig;
    const QUuid silent = rig.begin(3000);
    rig.clock.advance(19.5);
    EXPECT_EQ(rig.kind(silent), ShareState::Kind::connecting);
    rig.clock.advance(0.5);
    EXPECT_EQ(rig.share(silent).state, ShareState::ended(ShareEnding::of(ShareEnding::Kind::noAnswer)));
    EXPECT_TRUE(rig.last().terminated);
    // An address after the deadline ended the share is ignored.
    rig.up("late.share.test");
    EXPECT_FALSE(rig.share(silent).address);

    const QUuid keyed = rig.begin(3001, ShareProvider::keyedRelay);
    rig.up("me.keys.test");
    rig.drop();
    rig.clock.advance(1);
    const QPointer<FakeTunnelProcess> reconnecting = rig.processes.last();
    rig.clock.advance(20);
    ASSERT_TRUE(reconnecting);
    EXPECT_TRUE(reconnecting->terminated);
    // Its exit is handled from the event loop, which lets the process go.
    rig.settle();
    EXPECT_FALSE(reconnecting);
    EXPECT_EQ(rig.kind(keyed), ShareState::Kind::retrying);
}

TEST(PortShareService, KeepsTheThreeLastEndedSharesAndStopOrDismissDropRows)
{
    ShareRig rig;
    QList<QUuid> ids;
    for (int port = 3000; port < 3004; ++port) {
        ids << rig.begin(port);
        rig.drop("Permission denied.\n");
    }
    QList<int> ports;
    for (const PortShare& share : rig.service.shares())
        ports << share.port;
    EXPECT_EQ(ports, (QList<int>{3001, 3002, 3003}));
    EXPECT_EQ(rig.events.size(), 4);

    rig.service.dismiss(ids[1]);
    EXPECT_EQ(rig.service.shares().size(), 2);
    const QUuid running = rig.begin(4000);
    rig.service.dismiss(running);
    EXPECT_EQ(rig.service.active().size(), 1);
    const qsizetype told = rig.events.size();
    rig.service.stop(running);
    rig.service.stop(running);
    EXPECT_TRUE(rig.service.active().isEmpty());
    EXPECT_EQ(rig.events.size(), told);
    EXPECT_TRUE(rig.last().terminated);
}

TEST(PortShareService, TickerExpiresSharesAndRunsOnlyWhileSharesRun)
{
    ShareRig rig;
    EXPECT_FALSE(rig.service.isTicking());
    const QUuid timed = rig.begin(3000, ShareProvider::anonymousRelay, ShareLength::thirtyMinutes);
    const QUuid open = rig.begin(3001, ShareProvider::anonymousRelay, ShareLength::untilStopped);
    rig.processes[0]->print("https://a.share.test\n");
    rig.processes[1]->print("https://b.share.test\n");
    rig.settle();
    EXPECT_TRUE(rig.service.isTicking());
    rig.clock.advance(1799);
    EXPECT_EQ(rig.kind(timed), ShareState::Kind::up);
    rig.clock.advance(1);
    EXPECT_EQ(rig.share(timed).state, ShareState::ended(ShareEnding::of(ShareEnding::Kind::expired)));
    rig.clock.advance(100000);
    EXPECT_EQ(rig.kind(open), ShareState::Kind::up);
    rig.service.stop(open);
    EXPECT_FALSE(rig.service.isTicking());
    EXPECT_EQ(rig.clock.pendingTimers(), 0);
    rig.begin(3002);
    EXPECT_TRUE(rig.service.isTicking());
}

TEST(PortShareService, APortWithoutAListenerFor60SecondsEndsItsShare)
{
    ShareRig rig;
    QSet<int> listening{3000};
    std::atomic<int> checks = 0; // asked off the GUI thread
    rig.service.listeningPorts = [&] {
        ++checks;
        return listening;
    };
    const QUuid id = rig.begin(3000);
    rig.up("a.share.test");
    // Checks run off the GUI thread every fifth second; each answer is waited for.
    const auto seconds = [&](int count) {
        for (int second = 0; second < count; ++second) {
            rig.clock.advance(1);
            for (int tries = 0; tries < 2000 && rig.service.isCheckingPorts(); ++tries) {
                QThread::msleep(1);
                QCoreApplication::processEvents();
            }
        }
    };
    seconds(10);
    EXPECT_GE(checks.load(), 2);
    listening.clear();
    seconds(55);
    listening.insert(3000); // back before a minute: the count starts afresh
    seconds(5);
    listening.clear();
    seconds(60);
    EXPECT_EQ(rig.kind(id), ShareState::Kind::up);
    seconds(10);
    EXPECT_EQ(rig.share(id).state, ShareState::ended(ShareEnding::localPortClosed(3000)));
}

TEST(PortShareService, SleepAndQuitEndEveryRunningShare)
{
    ShareRig rig;
    const QUuid ended = rig.begin(3000);
    rig.drop("Permission denied.\n");
    const QUuid one = rig.begin(3001);
    const QUuid two = rig.begin(3002);
    rig.events.clear();
    rig.service.endForSleep();
    EXPECT_EQ(rig.share(one).state.ending.kind, ShareEnding::Kind::slept);
    EXPECT_EQ(rig.share(two).state.ending.kind, ShareEnding::Kind::slept);
    EXPECT_EQ(rig.share(ended).state.ending.kind, ShareEnding::Kind::failed);
    EXPECT_EQ(rig.events.size(), 2);

    rig.events.clear();
    const QUuid quitting = rig.begin(3003);
    rig.last().endsOnTerminate = true;
    ASSERT_TRUE(QFileInfo::exists(rig.service.pidFilePath()));
    rig.service.stopAll();
    EXPECT_EQ(rig.share(quitting).state.ending.kind, ShareEnding::Kind::quit);
    EXPECT_TRUE(rig.events.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(rig.service.pidFilePath()));
}

TEST(PortShareService, PidFileFollowsRunningSshAndIsOwnerOnlyAsIsTheKnownHostsFile)
{
    ShareRig rig;
    const QUuid id = rig.begin(3000, ShareProvider::keyedRelay);
    QFile file(rig.service.pidFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray records = QJsonDocument::fromJson(file.readAll()).array();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first()[QStringLiteral("pid")].toInt(), 5000);
    EXPECT_EQ(records.first()[QStringLiteral("arguments")].toArray().last().toString(), QStringLiteral("keys.test"));
    struct stat status{};
    ASSERT_EQ(::stat(QFile::encodeName(rig.service.pidFilePath()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(rig.service.knownHostsPath()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Gone while it waits to come back, there again with the next ssh.
    rig.up("me.keys.test");
    rig.drop();
    EXPECT_FALSE(QFileInfo::exists(rig.service.pidFilePath()));
    rig.clock.advance(1);
    EXPECT_TRUE(QFileInfo::exists(rig.service.pidFilePath()));
    rig.service.stop(id);
    EXPECT_FALSE(QFileInfo::exists(rig.service.pidFilePath()));
}

TEST(PortShareService, SweepOffersEachRecordAndRemovesTheFileWhateverItHolds)
{
    for (const QByteArray& content : {QByteArray(R"([{"pid":4242,"arguments":["-T","--","keys.test"]}])"),
                                      QByteArray("not json"), QByteArray(R"([{"pid":1}])")}) {
        ShareRig rig;
        rig.plant(content);
        rig.service.sweepOrphans();
        EXPECT_EQ(rig.leftovers.size(), content.contains("arguments") ? 1 : 0) << content.constData();
        EXPECT_FALSE(QFileInfo::exists(rig.service.pidFilePath()));
    }
}
