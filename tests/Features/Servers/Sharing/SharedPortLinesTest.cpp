#include "Features/Servers/PortText.h"
#include "Features/Servers/SSHServerList.h"
#include "Features/Servers/Sharing/PortShare.h"
#include "Features/Servers/Sharing/SharedPortLines.h"
#include "TestRelays.h"

#include <gtest/gtest.h>

using namespace Features::Servers;

namespace {

const QDateTime sharedLinesNow(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC);

PortShare shareOnPort(int port, ShareState state)
{
    PortShare share;
    share.id = QUuid::createUuid();
    share.port = port;
    share.state = std::move(state);
    return share;
}

} // namespace

TEST(SharedPortLines, StatusFollowsTheStateAndCountsDownTheTimeLeft)
{
    PortShare share = shareOnPort(3000, ShareState::up(sharedLinesNow));
    EXPECT_EQ(SharedPortLines::status(share, sharedLinesNow), QStringLiteral("Until stopped"));
    struct Case {
        qint64 seconds;
        const char* expected;
    };
    for (const Case& c : {Case{59, "under a minute left"}, Case{90, "1m left"}, Case{3599, "59m left"},
                          Case{3600, "1h left"}, Case{3659, "1h left"}, Case{3660, "1h 1m left"},
                          Case{5400, "1h 30m left"}, Case{-5, "under a minute left"}}) {
        share.endsAt = sharedLinesNow.addSecs(c.seconds);
        EXPECT_EQ(SharedPortLines::status(share, sharedLinesNow), QString::fromUtf8(c.expected)) << c.seconds;
    }

    PortShare connecting = shareOnPort(3000, ShareState::connecting());
    EXPECT_EQ(SharedPortLines::status(connecting, sharedLinesNow), QStringLiteral("Connecting…"));
    connecting.address = QUrl(QStringLiteral("https://a.share.test"));
    EXPECT_EQ(SharedPortLines::status(connecting, sharedLinesNow), QStringLiteral("Reconnecting…"));
    EXPECT_EQ(SharedPortLines::status(shareOnPort(1, ShareState::retrying(sharedLinesNow)), sharedLinesNow),
              QStringLiteral("Reconnecting…"));
    EXPECT_EQ(SharedPortLines::status(shareOnPort(1, ShareState::ended(ShareEnding::of(ShareEnding::Kind::stopped))),
                                      sharedLinesNow),
              QStringLiteral("Ended"));
}

TEST(SharedPortLines, NotesSayWhyAShareEndedOrThatItsAddressChanged)
{
    using K = ShareEnding::Kind;
    struct Case {
        ShareEnding ending;
        const char* expected;
    };
    for (const Case& c : {
             Case{ShareEnding::localPortClosed(3000), "The share ended: nothing is listening on port 3000 any more."},
             Case{ShareEnding::failed(QStringLiteral("The relay refused.")), "The relay refused."},
             Case{ShareEnding::of(K::stopped), "Stopped."},
             Case{ShareEnding::of(K::expired), "The share ended: its time was up."},
             Case{ShareEnding::of(K::slept), "The share ended: this computer went to sleep."},
             Case{ShareEnding::of(K::quit), "The share ended: Tessary quit."},
             Case{ShareEnding::of(K::connectionDropped), "The share ended: the connection dropped."},
             Case{ShareEnding::of(K::noAnswer), "The service did not answer."},
         }) {
        EXPECT_EQ(SharedPortLines::note(shareOnPort(3000, ShareState::ended(c.ending)), testRelays()),
                  QString::fromUtf8(c.expected));
    }

    PortShare live = shareOnPort(3000, ShareState::up(sharedLinesNow));
    live.provider = ShareProvider::keyedRelay;
    EXPECT_EQ(SharedPortLines::note(live, testRelays()), std::nullopt);
    live.addressChangedAt = sharedLinesNow;
    EXPECT_EQ(SharedPortLines::note(live, testRelays()),
              QStringLiteral("keys.test changed the address. The link sent earlier no longer works."));
    EXPECT_EQ(SharedPortLines::explanation(testRelays()),
              QStringLiteral("Put a dev server on a public https address through open.test or keys.test, for as long as "
                             "you choose."));
}

TEST(SharedPortLines, ATypedPortIsAWholeNumberFromOneTo65535)
{
    struct Case {
        const char* text;
        std::optional<int> port;
    };
    for (const Case& c : {Case{" 8080 ", 8080}, Case{"\t+443", 443}, Case{"65535", 65535}, Case{"1", 1},
                          Case{"0", std::nullopt}, Case{"65536", std::nullopt}, Case{"-5", std::nullopt},
                          Case{"80a", std::nullopt}, Case{"", std::nullopt}, Case{"80\n", std::nullopt},
                          Case{"+", std::nullopt}}) {
        EXPECT_EQ(PortText::typedPort(QString::fromUtf8(c.text)), c.port) << c.text;
    }
}

TEST(SSHServerList, ListsEightUntilAllAreAskedFor)
{
    const auto servers = [](int count) {
        QList<SSHServer> list;
        for (int i = 0; i < count; ++i) {
            SSHServer server = SSHServer::blank();
            server.name = QString::number(i);
            list.append(server);
        }
        return list;
    };
    struct Case {
        int count;
        bool showsAll;
        qsizetype visible;
        qsizetype hidden;
    };
    for (const Case& c : {Case{0, false, 0, 0}, Case{8, false, 8, 0}, Case{9, false, 8, 1}, Case{9, true, 9, 0},
                          Case{5, true, 5, 0}}) {
        const QList<SSHServer> all = servers(c.count);
        const SSHServerList list(all, c.showsAll);
        EXPECT_EQ(list.visible.size(), c.visible) << c.count;
        EXPECT_EQ(list.hiddenCount, c.hidden) << c.count;
        if (c.visible > 0) {
            EXPECT_EQ(list.visible.first().id, all.first().id);
        }
    }
}
